// try_level.cpp -- Play, Check and Watch: the scratch copy, the program
// started for each, and what its output says.
#include "editor/try_level.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/child_program.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/set_folder.h"
#include "editor/status_line.h"
#include "game/shell/atomic_file.h"

// Runs one outside program at a time on a scratch copy of the map: the game to play it or to
// replay a solution, or the checker to prove it. play_level, check_level and watch_solution write
// the copy and hand the arguments to start_job; job_tick then polls the child until it ends, and
// job_done turns its output into a status message. A check also leaves proven_map and
// solution_recorded behind, and these decide whether Watch may start. check_max_states above 0 is
// passed to the checker as its limit; at 0 the option is left out.
long check_max_states = 0;

namespace {

// kind is the sign that a job runs: start_job sets it only once the child has started, and
// job_tick does nothing while it is none.
struct job_state {
  level_job kind = level_job::none;
  child_program child;
  int ticks = 0;
};
job_state job;

// The map as the last proof saw it, and whether that proof left a recording.
map proven_map;
bool solution_recorded = false;

// Indexed by the number of the level_job, as job_names is, so both must keep the enum's order.
const char* const job_words[] = {"", "Playing the level in the game's window", "Checking the level",
                                 "Watching the solution in the game's window"};

// The map on screen as the scratch level: its own file name on its second
// line (a restart reloads it) and no level after it.
bool write_scratch(std::string& error) {
  // The results are not looked at: mkdir also fails when the folder is already there, and a folder
  // that is really missing makes write_file fail with a reason.
  mkdir("data", 0755);
  mkdir(scratch_folder, 0755);
  level_file::level lv = the_map.to_level();
  // Changed in lv only, so the map being edited keeps its own file name and next map.
  lv.file_name = get_filename(scratch_map);
  lv.next_map = "end";
  return atomic_file::write_file(scratch_map, level_file::text(lv), error);
}

bool start_job(level_job kind, const std::vector<std::string>& args) {
  std::string error;
  if (!start_child(job.child, args, error)) {
    show_message("Cannot start %s", error.c_str());
    return false;
  }
  job.kind = kind;
  job.ticks = 0;
  show_progress((std::string(job_words[static_cast<int>(kind)]) + "; Escape ends it").c_str());
  return true;
}

// Line ends after the last line are skipped first: "a\nb\n\n" gives "b". Empty text, or nothing
// but line ends, gives "".
std::string last_line(const std::string& text) {
  std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The game's result line without the level's name and file: "reached the
// exit, 612 ticks played, 0 restarts".
std::string play_outcome(const child_program& c) {
  std::string line = last_line(c.out);
  std::size_t cut = line.find("): ");
  // The result counts only with exit status 0; otherwise the last line of standard error is given
  // as the reason.
  if (c.status == 0 && cut != std::string::npos) return line.substr(cut + 3);
  std::string why = last_line(c.err);
  return "the game ended without a result" + (why.empty() ? std::string() : " (" + why + ")");
}

// The folder the level on screen belongs to: its file's, else the set's.
std::string level_folder() {
  if (last_filename[0]) {
    char folder[256];
    // Works on a copy, so last_filename keeps its whole path.
    copy_text(folder, sizeof folder, last_filename);
    return truncate_level_set_directory(folder);
  }
  return set_folder;
}

std::vector<std::string> chain_of_map_on_screen() {
  if (std::strcmp(the_map.next_map, "end") == 0) return {};
  std::string folder = level_folder();
  // With neither a saved file nor a set folder there is no place to look for the next map, so a
  // note stands in for the chain's faults.
  if (folder.empty() && !last_filename[0])
    return {std::string("its next map ") + the_map.next_map + " is looked for once the level is saved"};
  return chain_faults(folder.c_str(), the_map.next_map, the_map.file_name[0] ? the_map.file_name : "This level");
}

void check_done(const child_program& c) {
  check_verdict v = read_check_output(c.out, c.err);
  // No verdict was recognised, so the last line of standard error, if any, becomes the reason for
  // a refusal.
  if (v.outcome == check_verdict::none) {
    v.outcome = check_verdict::refused;
    v.reason = last_line(c.err).empty() ? "the checker gave no verdict" : last_line(c.err);
  }
  // Both are needed: a solvable verdict without the recording file would leave Watch nothing to
  // replay.
  solution_recorded = v.outcome == check_verdict::solvable && file_exists(scratch_recording, FA_ALL, nullptr);
  if (!load_repairs.empty()) v.warnings.push_back("its file was damaged (" + load_repairs + "); Save keeps the mended level");
  std::string text = verdict_text(v, chain_of_map_on_screen());
  if (solution_recorded) text += "; W watches it";
  // Passed through "%s" because level names and reasons may hold a '%', which would be read as a
  // format.
  show_message("%s", text.c_str());
}

void job_done() {
  level_job kind = job.kind;
  job.kind = level_job::none;
  if (kind == level_job::check) {
    check_done(job.child);
  } else if (kind == level_job::play) {
    show_message("Play: %s", play_outcome(job.child).c_str());
  } else {
    show_message("Watch: %s", play_outcome(job.child).c_str());
  }
}

const char* const job_names[] = {"", "Play", "Check", "Watch"};

}  // namespace

level_job running_job() { return job.kind; }

void play_level() {
  std::string error;
  if (!write_scratch(error)) {
    show_message("Cannot play: %s", error.c_str());
    return;
  }
  start_job(level_job::play, {program_path("lunewick"), "--play", scratch_map});
}

void check_level() {
  std::string error;
  if (!write_scratch(error)) {
    show_message("Cannot check: %s", error.c_str());
    return;
  }
  // The proof's recording is written afresh; an old one never stands for this map.
  std::remove(scratch_recording);
  // Cleared before the start, so a check that is stopped or cannot start leaves Watch refusing
  // instead of offering an earlier proof.
  solution_recorded = false;
  proven_map = the_map;
  std::vector<std::string> args = {program_path("lunewick-check"), "--solutions", scratch_folder};
  if (check_max_states > 0) {
    args.push_back("--max-states");
    args.push_back(std::to_string(check_max_states));
  }
  args.push_back(scratch_map);
  start_job(level_job::check, args);
}

void watch_solution() {
  // The map is compared at the moment of watching, so edits need not reset solution_recorded.
  if (!solution_recorded || !same_level(proven_map, the_map)) {
    show_message(solution_recorded ? "The map changed since its proof: Check it again, then Watch"
                                   : "Nothing to watch yet: Check finds a solution first");
    return;
  }
  // Play may have written another map there since.
  std::string error;
  if (!write_scratch(error)) {
    show_message("Cannot watch: %s", error.c_str());
    return;
  }
  start_job(level_job::watch, {program_path("lunewick"), "--play", scratch_recording});
}

void job_tick(bool cancel) {
  if (job.kind == level_job::none) return;
  // Asked before the poll: a job that ends in the same tick as Escape is reported as stopped, and
  // its output is not read.
  if (cancel || key_pressed(KEY_ESC, key_esc_down)) {
    const char* name = job_names[static_cast<int>(job.kind)];
    stop_child(job.child);
    job.kind = level_job::none;
    show_message("%s stopped", name);
    return;
  }
  if (poll_child(job.child)) {
    job_done();
    return;
  }
  // At 60 ticks a second, tick 120 shows "2 s". Each message lasts 300 ticks, so the yearly
  // renewal keeps it on show.
  if (++job.ticks % 60 == 0) {
    char line[160];
    std::snprintf(line, sizeof line, "%s: %d s; Escape ends it", job_words[static_cast<int>(job.kind)], job.ticks / 60);
    show_progress(line);
  }
}

// Ends the job without a message, unlike Escape in job_tick.
void stop_job() {
  stop_child(job.child);
  job.kind = level_job::none;
}

namespace {

// The text of `line` between `from` (excluded) and the last " (" (the search's figures).
std::string between(const std::string& line, std::size_t from) {
  // A " (" before `from` belongs to the level's name or file, not to the figures, so the text then
  // runs to the line's end.
  std::size_t figures = line.rfind(" (");
  if (figures == std::string::npos || figures < from) figures = line.size();
  return line.substr(from, figures - from);
}

}  // namespace

// Standard output is read first, so an error line can only fill in a missing verdict, never
// replace one. Of several verdicts the last stands; of several errors, the first. A last line
// without '\n' is read too.
check_verdict read_check_output(const std::string& out, const std::string& err) {
  check_verdict v;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    start = end + 1;
    std::size_t at;
    if ((at = line.find("\": solvable in ")) != std::string::npos) {
      v.outcome = check_verdict::solvable;
      // 15 is the length of the text searched for, so atoi starts at the number: "solvable in 12
      // moves" gives 12. The offsets below are lengths in the same way and must change with their
      // texts.
      v.moves = std::atoi(line.c_str() + at + 15);
    } else if ((at = line.find("\": UNSOLVABLE: ")) != std::string::npos) {
      v.outcome = check_verdict::unsolvable;
      v.reason = between(line, at + 15);
    } else if ((at = line.find("\": unknown: ")) != std::string::npos) {
      v.outcome = check_verdict::unknown;
      v.reason = between(line, at + 12);
    }
  }
  start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    std::string line = err.substr(start, end - start);
    start = end + 1;
    std::size_t at;
    if ((at = line.find(": warning: ")) != std::string::npos) {
      std::string w = line.substr(at + 11);
      // The ending is cut because verdict_text puts "the game mends: " before each warning.
      std::size_t tail = w.find(" (the game repairs this as it loads)");
      v.warnings.push_back(tail == std::string::npos ? w : w.substr(0, tail));
    } else if ((at = line.find(": error: ")) != std::string::npos && v.outcome == check_verdict::none) {
      v.outcome = check_verdict::refused;
      v.reason = line.substr(at + 9);
    }
  }
  return v;
}

std::string verdict_text(const check_verdict& v, const std::vector<std::string>& chain) {
  std::string text;
  switch (v.outcome) {
    case check_verdict::solvable:
      text = "Solvable in " + std::to_string(v.moves) + (v.moves == 1 ? " move" : " moves");
      break;
    case check_verdict::unsolvable:
      text = "No way to the exit";
      // The checker's general reason says no more than the text already does, so only a more
      // particular one is added.
      if (!v.reason.empty() && v.reason != "no state the hero can reach leads to the exit") text += ": " + v.reason;
      break;
    case check_verdict::unknown:
      text = "Not decided within the limit";
      break;
    case check_verdict::refused:
    case check_verdict::none:
      text = "Not checked: " + v.reason;
      break;
  }
  for (const std::string& w : v.warnings) text += "; the game mends: " + w;
  for (const std::string& f : chain) text += "; " + f;
  return text;
}
