// buffer.cpp -- the editor's back buffers.
#include "editor/buffer.h"

BITMAP* buffer = nullptr;
BITMAP* field_buffer = nullptr;
