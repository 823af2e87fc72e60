// main_loop.h -- the editor's fixed-rate loop, its keys, its view flags and
// the quit confirmation. Flags hold -1 for true and 0 for false.
#pragma once

extern int GAME_SCREEN_MODE;        // driver id for set_gfx_mode: 2 windowed, 1 full screen; stored
extern int draw_block_layer;        // false exactly while Z is held
extern int draw_trans_layer;        // false exactly while X is held
extern int draw_grid;               // a red grid over the field (G)
extern int draw_blocked_indicator;  // plain tiles carry "BT"/"TT" labels (B)
extern int trans_layer_active;      // the mouse edits the trans layer (L, the layer button)
extern int confirm;                 // the quit confirmation window is open
extern int confirm_selection;       // 1 "Yes" highlighted, 0 "No"; kept between openings

// Key latches: set from the tick a press is seen until the key is seen up.
extern int key_esc_down, key_r_down, key_l_down, key_g_down, key_b_down, key_f_down;
extern int key_enter_down, down_key_down, up_key_down;
// Set by a click on "No": ticks do nothing until the left button is up, so the
// click does not go on to paint the field under the closed window.
extern int wait_for_left_release;

// One pass of the main loop: a frame when no tick is due, else one logic tick.
void main_loop_pass();
// One logic tick, in the editing or the confirming state.
void logic_tick();
void editing_tick();
void confirming_tick();

// -1 when the key is down and its latch was clear (the latch is then set);
// a key seen up clears its latch.
int key_pressed(int scancode, int& latch);

// F: windowed <-> full screen.
void switch_display();
