// main_loop.h -- the editor's fixed-rate loop, its keys, its view flags and
// the quit confirmation. Flags hold -1 for true and 0 for false.
#pragma once

extern int GAME_SCREEN_MODE;        // driver id for set_gfx_mode: 2 windowed, 1 full screen; stored
extern int draw_block_layer;        // false exactly while Z is held
extern int draw_trans_layer;        // false exactly while X is held
extern int draw_grid;               // a red grid over the field (G)
extern int draw_blocked_indicator;  // plain tiles carry "BT"/"TT" labels (B)
extern int trans_layer_active;      // the mouse edits the trans layer (L, the layer button)
extern int confirm;                 // the confirmation window is open
extern int confirm_selection;       // 1 "Yes" highlighted, 0 "No"; kept between openings
extern int help_open;               // the help overlay is open (H, F1)

// What the confirmation window asks; "Yes" does what the question says.
enum question_kind {
  QUESTION_QUIT,       // Escape: end the editor
  QUESTION_CLEAR,      // R with unsaved changes: empty the map
  QUESTION_LOAD,       // Load with unsaved changes: go on to the file selector
  QUESTION_OVERWRITE   // Save onto another existing file: replace it
};
extern int confirm_question;
// Opens the confirmation window on a question; all but quitting start with "No" highlighted.
void ask(int question);

// Key latches: set from the tick a press is seen until the key is seen up.
extern int key_esc_down, key_r_down, key_l_down, key_g_down, key_b_down, key_f_down;
extern int key_enter_down, down_key_down, up_key_down;
extern int key_h_down, key_f1_down, key_z_down, key_y_down;
extern int key_p_down, key_c_down, key_w_down;  // Play, Check, Watch
// Set by a click on "No" or "Yes": ticks do nothing until the left button is
// up, so the click does not go on to paint the field under the closed window.
extern int wait_for_left_release;
// A "Yes" given with the mouse to a question other than quitting: its answer
// runs once the button is up (-1 for none), so that the file selector it may
// open does not take the held button for a click of its own.
extern int answer_after_release;

// One pass of the main loop: every due tick, a frame if a tick ran, then a
// sleep until the next tick is due.
void main_loop_pass();
// One logic tick, in the editing or the confirming state.
void logic_tick();
void editing_tick();
void confirming_tick();
void help_tick();
// Carries out "Yes" to a question.
void answer_yes(int question);
// The window's close button: the quit window (which names unsaved changes).
void close_button();
// R: a new level, asking first when the map holds unsaved changes.
void clear_map();

// -1 when the key is down and its latch was clear (the latch is then set);
// a key seen up clears its latch.
int key_pressed(int scancode, int& latch);

// F: windowed <-> full screen.
void switch_display();
