// auto_script.h -- playback of a recorded run of the hero (.lwm): the hero and
// the blocks are put back as they were, then the recorded key states are fed,
// tick by tick, through the hero's own key handling. The tutorial's
// demonstrations and the credits level play themselves this way.
#pragma once

#include <string>

#include "game/story/recording_file.h"

extern int script_storage[5][5000];  // recorded key states [key][tick]: up, down, left, right, build
extern int script_time;              // the tick of the recording being played
extern int play_script_time;         // ticks in the recording being played
extern int script_time_max;          // capacity of script_storage, in ticks
extern int do_play_script;           // a recording is being played
// The hero's pose and place (pixels) at the recording's start.
extern int script_player_facing;
extern int script_player_falling;
extern int script_player_ducking;
extern int script_player_up;
extern int script_player_x;
extern int script_player_y;
extern int script_tiles[20][15];  // the block layer at the recording's start, [column][row]

// Loads the recording at `path` and starts its playback: its level-set
// directory and map become the level in play, loaded afresh, and the hero
// stands at once, his controls off until the playback ends. A file that
// cannot be opened or is not a recording ends the program (the reason goes
// to standard error); a repaired one is played, the repairs reported there.
void load_auto_script_no_dialog(const char* path);
// Loads and starts the recording as load_auto_script_no_dialog does, or, when
// the file cannot be opened or is not a recording, returns false with
// `reason` and changes nothing.
bool try_load_auto_script(const char* path, std::string& reason);

// Starts the playback of a recording already read and checked, as the loader
// does once the file is read; for tools that make or check recordings.
void play_recording(const recording_file::recording& rec);

// One tick of playback; the game's tick calls it right after the hero's. A
// new press of F3 ends the playback: in a lesson by playing the rest of it at
// once, so the lesson goes on from the demonstration's end; elsewhere (the
// credits) by stopping it where it is, the hero's controls left off.
void play_script();
