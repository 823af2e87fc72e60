// message.h -- the message box: a translucent panel near the bottom of the
// screen that types out one text at a time, with an optional speaker portrait.
// The lessons and the story scenes speak through it; while it is open the hero
// does not read his keys.
#pragma once

#include <allegro.h>

class message {
 public:
  int active = 0;        // the box is open
  int box_x = 0;         // left edge of the panel on the screen
  int box_y = 0;         // top edge of the panel
  int cursor_x = 0;      // where the next character goes in the text layer
  int cursor_y = 0;      // top of its line in the text layer
  int char_index = 0;    // index in text of the next byte to type
  int type_ready = 0;    // the next character may be typed
  char* text = nullptr;  // our own copy of the text
  int text_done = 0;     // every character is typed; waiting to be closed
  int portrait = -1;     // object of d_portraits shown on the panel, -1 for none
  int marker_y = 0;      // screen y of the continue marker
  int marker_step = 1;   // +1 or -1, the marker's motion per tick
  int text_red = 0, text_green = 0, text_blue = 0;
  BITMAP* box_sprite = nullptr;    // panel background, drawn translucent
  BITMAP* frame_sprite = nullptr;  // panel frame, drawn masked over it
  BITMAP* text_layer = nullptr;    // the typed text, on the mask colour
  BITMAP* face_layer = nullptr;    // the frame with the typed text over it, drawn with the box in one pass
  FONT* text_font = nullptr;
  int type_timer = 0;  // ticks since the last permission to type
  int type_delay = 3;  // ticks a permission waits for

  message();
  ~message();
  message(const message&) = delete;
  message& operator=(const message&) = delete;

  // Once at start-up, after the data files: a closed box, its pictures and
  // font, and an empty text layer.
  void initialize();
  // Opens the box with a copy of `new_text` ('|' new line, '^' pause) in the
  // given colour, with a portrait or -1. Ignored while the box is open.
  void set(const char* new_text, int red, int green, int blue, int new_portrait);
  int active_state() const { return active; }
  // Logic step, once a tick: permissions to type, the close keys, the marker.
  void calculate();
  // Once a frame: types at most one character, then draws the box onto buffer.
  void draw();
  // Closes the box at once, wherever it is, with an empty text layer.
  void deactivate();
  // Releases the text layer; called on the way out of the program.
  void destroy();

 private:
  void reset_fields();
  void clear_text_layer();
  void close();
  void type_next();
};

// The one message box.
extern message the_message;
// A close key is down and has already been counted.
extern int close_message_key;
// A closing press has been made; the box closes when it is released.
extern int done_trigger;
