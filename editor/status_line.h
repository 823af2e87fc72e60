// status_line.h -- the editor's status line: what just happened (a file
// loaded, saved or refused, and why), whether there are unsaved changes, and
// the name of the tool or control under the pointer.
#pragma once

#include <allegro.h>

// How long a message stays: five seconds of logic ticks.
constexpr int message_ticks = 300;

// Shows a message on the status line and writes it to standard error.
void show_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The message on show, or an empty text when none is.
const char* current_message();
// Once per logic tick: the message's time runs out.
void age_message();
void clear_message();

// What the button under the pointer does, or nullptr when it is over none.
const char* hover_name();

// The status line at the bottom of the field: the message, else the name
// under the pointer; and "Unsaved changes" while the map has them.
void draw_status_line(BITMAP* target);
