// do_logic.h -- one logic tick of play, and the keys that work anywhere in play.
#pragma once

extern int key_esc_down;  // latch of Escape (the menu screens use it too)
extern int key_m_down;    // latch of the music key
extern int key_f1_down;   // latch of F1
extern int key_F3_down;   // latch of F3, used by the playback of recordings

// One tick of play, in its fixed order.
void do_logic();
// The global keys: Escape, save, restart, music, screenshot, hint.
void process_keys();
