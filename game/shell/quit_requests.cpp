// quit_requests.cpp -- the flags behind the close button and the quit
// signals, the watcher thread that takes the signals and ends a process whose
// orderly exit is stuck, and the handler of a lost display.
#include "game/shell/quit_requests.h"

#include <X11/Xlib.h>
#include <allegro.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const int quit_signals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> signal_received{0};
std::atomic<bool> close_requested{false};
void (*program_exit)() = nullptr;
bool exiting = false;
sigset_t ignored_at_start;

sigset_t quit_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : quit_signals) sigaddset(&set, s);
  return set;
}

// A line to standard error, naming the program; safe where stdio is not.
void say(const char* line) {
  const char* name = program_invocation_short_name;
  ssize_t ignored = write(STDERR_FILENO, name, std::strlen(name));
  ignored = write(STDERR_FILENO, ": ", 2);
  ignored = write(STDERR_FILENO, line, std::strlen(line));
  (void)ignored;
}

// "got SIGTERM from process 123; ending", so a log tells who ended us.
void say_signal(int sig, pid_t sender) {
  char line[64];
  std::snprintf(line, sizeof line, "got %s from process %d; ending\n",
                sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "SIGHUP", static_cast<int>(sender));
  say(line);
}

// The watcher: every thread holds the quit signals blocked, so they wait
// until this thread takes them; no handler ever runs, the library's neither.
// The first is noted for the loops; a second one within the grace means the
// sender will not wait, and the grace running out means the orderly exit is
// stuck: either way the process ends at once.
void* watch_quit_signals(void*) {
  sigset_t set = quit_signal_set();
  siginfo_t info{};
  int sig = 0;
  while (sig <= 0 || sigismember(&ignored_at_start, sig)) sig = sigwaitinfo(&set, &info);
  signal_received = sig;
  say_signal(sig, info.si_pid);
  timespec grace{quit_signal_grace_ms / 1000, (quit_signal_grace_ms % 1000) * 1000000L};
  int again = sigtimedwait(&set, nullptr, &grace);
  if (again > 0) _exit(128 + again);
  say("the orderly exit did not finish after the signal; ending now\n");
  _exit(128 + sig);
}

// Xlib calls this from whichever thread found the connection gone (often the
// library's input thread); its default calls exit(), whose exit handlers shut
// the library down from that same thread and deadlock. Nothing can be shown
// any more: end at once. Files being written are safe, as every write leaves
// the old file whole until its rename.
int on_display_lost(Display*) {
  say("the connection to the display was lost\n");
  _exit(1);
}

void start_watcher() {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, watch_quit_signals, nullptr) == 0) pthread_detach(thread);
}

// A signal ignored when the program started (SIGHUP under nohup, SIGINT in a
// background job) stays ignored: ignored, it never waits for the watcher.
void note_ignored_signals() {
  sigemptyset(&ignored_at_start);
  for (int s : quit_signals) {
    struct sigaction now {};
    if (sigaction(s, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) sigaddset(&ignored_at_start, s);
  }
}

// A program started from ours (the library's message box runs xmessage)
// gets the quit signals as any program does.
void unblock_in_child() {
  sigset_t set = quit_signal_set();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void install_quit_requests(void (*orderly_exit)()) {
  program_exit = orderly_exit;
  note_ignored_signals();
  sigset_t set = quit_signal_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);  // threads started from here on inherit it
  pthread_atfork(nullptr, nullptr, unblock_in_child);
  start_watcher();
  XSetIOErrorHandler(on_display_lost);
}

void finish_quit_requests() {
  // The library has put handlers over all signals it knows; those handlers
  // never run (the signals stay blocked), but they would make an ignored
  // signal wait for the watcher.
  for (int s : quit_signals)
    if (sigismember(&ignored_at_start, s)) signal(s, SIG_IGN);
  set_close_button_callback(note_close_button);
}

void note_close_button() { close_requested = true; }

bool take_close_request() { return close_requested.exchange(false); }

bool close_request_pending() { return close_requested.load(); }

void answer_quit_signal() {
  if (!signal_received || !program_exit || exiting) return;
  exiting = true;
  program_exit();
}

int quit_signal_received() { return signal_received; }
