// regular_file.cpp -- opening a file for reading only when it is a regular file.
#include "game/shell/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace regular_file {

namespace {

std::FILE* refuse(open_status* status, open_status why) {
  if (status) *status = why;
  return nullptr;
}

}  // namespace

std::FILE* open(const char* path, open_status* status) {
  // Without O_NONBLOCK the open itself blocks on a pipe until a writer comes.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(status, open_status::cannot_open);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return refuse(status, open_status::not_a_file);
  }
  // A regular file reads the same either way; clear the flag all the same.
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return refuse(status, open_status::cannot_open);
  }
  if (status) *status = open_status::opened;
  return f;
}

bool read_start(const char* path, std::size_t max_bytes, std::string& text, open_status* status) {
  std::FILE* f = open(path, status);
  if (!f) return false;
  text.resize(max_bytes);
  std::size_t got = std::fread(text.data(), 1, max_bytes, f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  text.resize(got);
  return !failed;
}

const char* status_text(open_status status) {
  switch (status) {
    case open_status::opened: return nullptr;
    case open_status::not_a_file: return "not a regular file";
    case open_status::cannot_open: return "the file cannot be opened";
  }
  return nullptr;
}

}  // namespace regular_file
