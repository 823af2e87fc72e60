// do_drawing.h -- one frame of play.
#pragma once

// Composes the frame in the back buffer and copies it to the screen.
void do_drawing();
