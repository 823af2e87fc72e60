// status_line.h -- the editor's status line: what just happened (a file
// loaded, saved or refused, and why), whether there are unsaved changes, and
// the name of the tool or control under the pointer.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

// How long a message stays: five seconds of logic ticks.
constexpr int message_ticks = 300;

// Shows a message on the status line and writes it to standard error.
void show_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows a message as show_message does, without writing it to standard
// error: a running job's time, renewed every second.
void show_progress(const char* text);
// The message on show, or an empty text when none is.
const char* current_message();
// Once per logic tick: the message's time runs out.
void age_message();
void clear_message();

// What the button under the pointer does, or nullptr when it is over none.
const char* hover_name();

// The lines a text takes on the status line, never cut: one line right of
// the map's name when it fits there; else lines of the screen's whole width,
// at most three, the paths in it shortened from their left (keeping the file
// they name) when it would take more.
std::vector<std::string> status_message_lines(const char* text);

// The status line at the bottom of the field: the message, else the name
// under the pointer; and "Unsaved changes" while the map has them.
void draw_status_line(BITMAP* target);
