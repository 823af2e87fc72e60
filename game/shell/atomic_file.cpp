// atomic_file.cpp -- checked, atomic file writes (see atomic_file.h).
#include "game/shell/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>
#include <vector>

namespace atomic_file {
namespace {

// Replaces a file whole: a temporary file is made beside the target, filled, synced and closed,
// then renamed over it, so a reader finds either the old contents or the new. A failing step
// leaves its cause in errno, which give_up turns into the caller's message before it unlinks the
// temporary file. The steps consult the shared variable injected, which can make a chosen one
// fail. A separate walk through the directories deletes temporary files that interrupted writes
// left behind.
fail_step injected = fail_step::none;

bool injected_at(fail_step step) { return injected == step; }

std::string reason(const std::string& path, const char* what, int err) {
  return "Could not write " + path + ": " + what + " (" + std::strerror(err) + ")";
}

// Makes a fresh temporary file in the target's directory; -1 on failure.
int open_temp(const std::string& path, std::string& temp) {
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".tmp-XXXXXX";  // the form is_temporary_name knows
  // mkstemp rewrites the X's in place, so it needs a writable array; sizeof suffix also copies the
  // terminating zero.
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  if (injected_at(fail_step::open)) {
    errno = ENOSPC;
    return -1;
  }
  int fd = mkstemp(name.data());
  if (fd < 0) return -1;
  // Set only on success: an empty temp tells give_up that there is nothing to unlink.
  temp.assign(name.data());
  // mkstemp makes the file private; give it the usual permissions under the umask.
  mode_t mask = umask(0);
  // The mask can only be read by setting it, so the old one goes straight back.
  umask(mask);
  // A mask of 022 gives 0666 & ~022 = 0644.
  fchmod(fd, static_cast<mode_t>(0666 & ~mask));
  return fd;
}

bool write_all(int fd, const std::string& contents) {
  if (injected_at(fail_step::write)) {
    errno = ENOSPC;
    return false;
  }
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // A signal before any byte was written is no failure; a short write just goes round again with
    // the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Closes fd on every path, even when the sync failed, so the caller must not close it again.
bool close_checked(int fd) {
  bool synced = !injected_at(fail_step::sync) && ::fsync(fd) == 0;
  if (injected_at(fail_step::sync)) errno = EIO;
  int saved = errno;
  bool closed = ::close(fd) == 0;
  if (injected_at(fail_step::close)) {
    errno = EIO;
    return false;
  }
  // close may have changed errno; the sync error came first and is the one to report.
  if (!synced) errno = saved;
  return synced && closed;
}

bool rename_over(const std::string& temp, const std::string& path) {
  if (injected_at(fail_step::rename)) {
    errno = EXDEV;
    return false;
  }
  // Both names lie in one directory, so rename can swap the file in one step, without a copy.
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool give_up(const std::string& temp, const std::string& path, const char* what, std::string& error) {
  // The message is built first, because unlink may overwrite errno.
  error = reason(path, what, errno);
  if (!temp.empty()) ::unlink(temp.c_str());
  return false;
}

// The walk of remove_stray_temporaries: directories already seen (a link
// back up the tree is not followed round and round) and the count.
struct stray_walk {
  std::set<std::pair<dev_t, ino_t>> seen;
  int removed = 0;
  time_t older_than = 0;  // a file changed since may be another program's write in progress
};

// A write takes milliseconds; a temporary file untouched this long is one
// whose writer is gone.
constexpr time_t stray_age_s = 30;

constexpr int walk_depth_max = 32;

void remove_strays_in(const std::string& dir, stray_walk& walk, int depth) {
  struct stat st {};
  // stat follows links, so a link to a directory is entered, while one to a plain file ends here.
  if (depth > walk_depth_max || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  // Device and inode identify a directory whatever path led to it.
  if (!walk.seen.insert({st.st_dev, st.st_ino}).second) return;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  // The names are gathered and the directory closed before descending, so deep trees hold no chain
  // of open handles and deletions do not disturb the reading.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  for (const std::string& name : names) {
    if (name == "." || name == "..") continue;
    std::string path = dir == "." ? name : dir + "/" + name;
    struct stat own {};
    // lstat looks at the link itself, so a link with a temporary file's name is not unlinked.
    if (::lstat(path.c_str(), &own) != 0) continue;
    if (S_ISREG(own.st_mode) && is_temporary_name(name) && own.st_mtime < walk.older_than) {
      if (::unlink(path.c_str()) == 0) {
        walk.removed++;
        std::fprintf(stderr, "%s: left by a write that never finished; removed\n", path.c_str());
      }
    } else if (S_ISDIR(own.st_mode) || S_ISLNK(own.st_mode)) {
      remove_strays_in(path, walk, depth + 1);
    }
  }
}

}  // namespace

bool is_temporary_name(const std::string& name) {
  const std::string mark = ".tmp-";
  const std::size_t random = 6;
  // At least one character must precede the mark: "a.tmp-abc123" has 1 + 5 + 6 = 12 characters,
  // and its mark is found at 12 - 6 - 5 = 1.
  if (name.size() < 1 + mark.size() + random) return false;
  std::size_t at = name.size() - random - mark.size();
  if (name.compare(at, mark.size(), mark) != 0) return false;
  for (std::size_t i = name.size() - random; i < name.size(); i++)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

int remove_stray_temporaries(const std::string& root) {
  stray_walk walk;
  walk.older_than = std::time(nullptr) - stray_age_s;
  remove_strays_in(root, walk, 0);
  return walk.removed;
}

bool write_file(const std::string& path, const std::string& contents, std::string& error) {
  std::string temp;
  int fd = open_temp(path, temp);
  if (fd < 0) return give_up(temp, path, "cannot create a file there", error);
  if (!write_all(fd, contents)) {
    // close could replace the errno of the failed write.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return give_up(temp, path, "writing failed", error);
  }
  if (!close_checked(fd)) return give_up(temp, path, "writing failed", error);
  if (!rename_over(temp, path)) return give_up(temp, path, "cannot replace the file", error);
  return true;
}

bool write_file_with(const std::string& path, const std::function<bool(const std::string& temp_path)>& make,
                     std::string& error) {
  std::string temp;
  int fd = open_temp(path, temp);
  if (fd < 0) return give_up(temp, path, "cannot create a file there", error);
  ::close(fd);
  struct stat st {};
  // Cleared so that a maker that fails without setting errno, or leaves an empty file, is reported
  // as EIO and not with a stale cause.
  errno = 0;
  if (injected_at(fail_step::write) || !make(temp) || ::stat(temp.c_str(), &st) != 0 || st.st_size == 0) {
    if (errno == 0) errno = EIO;
    return give_up(temp, path, "writing failed", error);
  }
  // The maker closed its own stream; flush what it wrote to the disk before the rename.
  int again = ::open(temp.c_str(), O_RDONLY);
  if (again < 0 || !close_checked(again)) return give_up(temp, path, "writing failed", error);
  if (!rename_over(temp, path)) return give_up(temp, path, "cannot replace the file", error);
  return true;
}

// Stays in force for every later write until called with none.
void fail_next_writes_at(fail_step step) { injected = step; }

}  // namespace atomic_file
