// slot_arrows.h -- the pair of bobbing arrows above and below a slot list,
// shown when there is more of the list that way.
#pragma once

#include <allegro.h>

class slot_arrow {
 public:
  int arrow_x = 0;      // screen x of both arrows
  int down_y = 0;       // screen y of the down arrow
  int up_y = 0;         // screen y of the up arrow
  int bob_timer = 0;    // ticks counted toward bob_delay
  int bob_delay = 10;   // ticks per bob step
  int bob_count = 0;    // steps made in the current direction
  int bob_steps = 5;    // steps per direction
  int up_active = 0;    // the up arrow is shown (-1)
  int down_active = 0;  // the down arrow is shown (-1)
  int bob_returning = 0;  // the arrows are moving back toward the list

  // Shows the down arrow (0) or the up arrow (1) at its rest place; the bob
  // cycle goes on where it was.
  void init(int which);
  // Hides the down arrow (0) or the up arrow (any other value).
  void deactivate(int which);
  int up_active_state() const { return up_active; }
  int down_active_state() const { return down_active; }
  // One tick of the bobbing: every bob_delay ticks the shown arrows step one
  // pixel away from the list, and after bob_steps steps they come back.
  void calculate();
  // The shown arrows: the down arrow as it is, the up arrow flipped.
  void draw(BITMAP* bmp) const;
};

// The one pair, shared by every slot screen; its bobbing goes on from one
// screen to the next.
extern slot_arrow slot_arrows;
