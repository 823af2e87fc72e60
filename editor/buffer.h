// buffer.h -- the editor's back buffers, made at start-up.
#pragma once

#include <allegro.h>

extern BITMAP* buffer;        // the whole 800 x 600 frame, copied to the screen
extern BITMAP* field_buffer;  // the 640 x 480 field the map is drawn into
