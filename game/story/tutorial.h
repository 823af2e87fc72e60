// tutorial.h -- the four tutorial lessons: which lesson is in play, its step,
// and the machine that runs one step a tick. Other subsystems read
// `tutorial_number` for the rules a lesson changes (no save or restart, no
// building in lesson 1, a silent appearing, the exit back to the title menu).
#pragma once

extern int tutorial_number;  // the lesson in play, 1 to 4; 0 or less when no lesson runs
extern int tutorial_switch;  // the current step of the lesson in play; 1 when it starts
extern char tutorial_location[256];  // directory of the lesson maps and recordings
extern char tutorial_level_1[256];   // the four lesson maps' file names
extern char tutorial_level_2[256];
extern char tutorial_level_3[256];
extern char tutorial_level_4[256];

// True while a lesson is in play.
inline bool lesson_in_play() { return tutorial_number > 0; }

// One step of lesson 1 .. 4; the game's tick calls the one of the lesson in
// play first thing, before the hero's own tick.
void check_tutorial_1();
void check_tutorial_2();
void check_tutorial_3();
void check_tutorial_4();

// The check of the lesson in play (nothing outside the tutorial).
void check_tutorial();
