// quit_requests.h -- how the desktop asks either program to end: the window's
// close button, and SIGTERM, SIGINT and SIGHUP (a logout, a terminal, a test
// harness stopping it). Shared by the game and the editor.
//
// Neither request does any work where it arrives. The close button's callback
// (the library's input thread) only sets a flag, and the signals are taken by
// a watcher thread that only notes them; the program's loops read both on
// their next pass: the close button as the program's own way out (a menu row,
// a confirmation), a signal as the orderly exit. The library's own signal
// handlers, which shut it down inside the handler and can deadlock there,
// never run. Two things make sure a signal still ends the process when the
// orderly exit cannot run, for instance when the X server went away at the
// same moment: the watcher ends it with _exit a short grace after the signal,
// and losing the display ends it with _exit at once, instead of Xlib's exit()
// whose exit handlers would shut the library down from its own input thread
// and deadlock there.
#pragma once

// How long the orderly exit may take after a signal before the watcher ends
// the process with _exit (status 128 + the signal's number). A second quit
// signal within that time ends it at once (status 128 + that signal).
constexpr int quit_signal_grace_ms = 600;

// Blocks SIGTERM, SIGINT and SIGHUP in this thread and so in every thread
// started later (the library's too), starts the watcher that takes them, and
// sets the lost-display handler. `orderly_exit` is the program's own exit,
// which never returns; the loops call it through answer_quit_signal. Call
// first thing, before install_allegro: from here on a signal is noted, even
// while the library starts. A signal already ignored (nohup, a background job)
// stays ignored.
void install_quit_requests(void (*orderly_exit)());

// After install_allegro: keeps the signals ignored at start ignored (the
// library puts handlers over them) and asks the library to report clicks on
// the window's close button; that holds through every later set_gfx_mode.
void finish_quit_requests();

// True once for each click of the close button (clicks before the program
// took the last one count as one). The screen that takes it answers it.
bool take_close_request();

// True while a click of the close button waits to be taken. The screens a
// menu opens (options, slot lists, choosers, scenes) leave on it as they do on
// their own way back, so that the title menu or play behind them takes it.
bool close_request_pending();

// Called by the loops on every pass: after a signal, takes the orderly exit.
void answer_quit_signal();

// The signal that asked the program to end, 0 while none did.
int quit_signal_received();

// The close button's callback (also what tests call to stand in for a click).
void note_close_button();
