// child_program.cpp -- starting, watching and ending the game's other programs.
#include "editor/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

// Runs another program as a child process with its two output streams captured through pipes.
// start_child fills a child_program record, poll_child is then called repeatedly to collect output
// and notice the end, and stop_child forces that end. Both finish through take_status, which sets
// pid back to -1, so further polls return true at once and further stops do nothing.
std::string programs_folder;

std::string program_path(const char* name) {
  std::string folder = programs_folder;
  if (folder.empty()) {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) folder.assign(self, static_cast<std::size_t>(n));
    std::size_t slash = folder.find_last_of('/');
    // "/opt/game/editor" gives "/opt/game"; if the link could not be read, folder is empty, has no
    // slash and becomes the working directory.
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
  }
  return folder + "/" + name;
}

namespace {

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Everything the pipe holds now, without waiting; closes it at its end.
void drain(int& fd, std::string& into) {
  char chunk[4096];
  while (fd >= 0) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      into.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      close_fd(fd);
    } else if (errno != EINTR) {
      // EAGAIN only means the pipe is empty for now, so it stays open for the next call; other
      // errors close it.
      if (errno != EAGAIN && errno != EWOULDBLOCK) close_fd(fd);
      return;
    }
  }
}

// Exit code 3 gives status 3, a fatal signal gives -1. The last drain picks up output written
// after the caller's previous read.
void take_status(child_program& c, int wait_status) {
  c.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  c.pid = -1;
  drain(c.out_fd, c.out);
  drain(c.err_fd, c.err);
  close_fd(c.out_fd);
  close_fd(c.err_fd);
}

}  // namespace

bool start_child(child_program& c, const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) return false;
  if (access(args[0].c_str(), X_OK) != 0) {
    error = args[0] + ": " + std::strerror(errno);
    return false;
  }
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    error = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    error = std::string("no pipe: ") + std::strerror(errno);
    close(out_pipe[0]);
    close(out_pipe[1]);
    return false;
  }
  // The argument vector is made before the fork: the child only calls what
  // is safe between fork and exec in a program with threads.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    for (int fd = 3; fd < 1024; fd++) close(fd);  // the editor's display connection and files are its own
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent; a failed exec shows
    // up later as status 127.
    _exit(127);
  }
  // While the parent held a write end, drain could never see end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid < 0) {
    error = std::string("could not start ") + args[0] + ": " + std::strerror(errno);
    close(out_pipe[0]);
    close(err_pipe[0]);
    return false;
  }
  // Without this, drain would block on an empty pipe. Only the read ends change, so the child's
  // own writes still wait normally.
  fcntl(out_pipe[0], F_SETFL, O_NONBLOCK);
  fcntl(err_pipe[0], F_SETFL, O_NONBLOCK);
  c = child_program();
  c.pid = pid;
  c.out_fd = out_pipe[0];
  c.err_fd = err_pipe[0];
  return true;
}

bool poll_child(child_program& c) {
  if (c.pid < 0) return true;
  drain(c.out_fd, c.out);
  drain(c.err_fd, c.err);
  int wait_status = 0;
  pid_t done = waitpid(c.pid, &wait_status, WNOHANG);
  if (done == 0) return false;
  if (done < 0) wait_status = 0;  // reaped elsewhere: taken as ended
  take_status(c, wait_status);
  return true;
}

void stop_child(child_program& c) {
  if (c.pid < 0) return;
  kill(c.pid, SIGTERM);
  int wait_status = 0;
  // Up to 50 looks, 10 ms apart; the caller is held up meanwhile.
  for (int i = 0; i < 50; i++) {
    if (waitpid(c.pid, &wait_status, WNOHANG) == c.pid) {
      take_status(c, wait_status);
      return;
    }
    timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  kill(c.pid, SIGKILL);
  // This wait may block because SIGKILL cannot be caught or ignored; it also leaves no zombie.
  waitpid(c.pid, &wait_status, 0);
  take_status(c, wait_status);
}
