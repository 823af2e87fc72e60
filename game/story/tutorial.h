// tutorial.h -- which tutorial lesson is in play. Other subsystems read
// `tutorial_number` for the rules a lesson changes (no save or restart).
#pragma once

extern int tutorial_number;  // the lesson in play, 1 to 4; 0 or less when no lesson runs

// True while a lesson is in play.
inline bool lesson_in_play() { return tutorial_number > 0; }
