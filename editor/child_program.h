// child_program.h -- the game's other programs started from the editor (the
// game for a test-play, the level checker for a proof): found beside the
// editor's own executable, started with an argument vector (never a shell),
// watched once a tick without waiting, and ended on request.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct child_program {
  pid_t pid = -1;          // -1: none running
  int out_fd = -1;         // its standard output, read as it comes
  int err_fd = -1;         // its standard error, read as it comes
  std::string out, err;    // everything read so far
  int status = -1;         // once ended: its exit status, or -1 when a signal ended it
};

// Where the programs are looked for: the folder of the editor's executable
// (/proc/self/exe), where the build stages and the install puts them all.
// Tests put another folder here; "" means the executable's own.
extern std::string programs_folder;

// The path of program `name` beside the editor.
std::string program_path(const char* name);

// Starts the program args[0] with the arguments args[1..] in the working
// directory, its output piped to us. False, with a reason, when it cannot be.
bool start_child(child_program& c, const std::vector<std::string>& args, std::string& error);

// Reads whatever output is there and looks whether the program has ended,
// without waiting: true once it has (its status set, the pipes read dry and
// closed). Called once a tick.
bool poll_child(child_program& c);

// Ends a running program (SIGTERM, then SIGKILL after half a second) and
// reaps it; nothing when none runs.
void stop_child(child_program& c);
