// regular_file.h -- the one way both programs open a file they read: only a
// regular file is opened. A pipe, device, socket or directory put where a
// level, save, setting or recording should be is refused at once, never
// waited on (opening or reading a pipe with no writer blocks for ever).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace regular_file {

enum class open_status {
  opened,       // a regular file, open for reading
  not_a_file,   // something else: a directory, a device, a pipe
  cannot_open,  // missing or not readable (errno tells why)
};

// Opens `path` for reading in binary mode when it is a regular file; nullptr
// otherwise, with the reason in `status` when given. The file is opened
// without waiting and checked on the open descriptor, so nothing can be put
// in its place between the check and the read.
std::FILE* open(const char* path, open_status* status = nullptr);

// The first `max_bytes` bytes of a regular file (all of it when shorter) into
// `text`, for the small files read whole. False when it cannot be opened (the
// reason in `status`) or a read fails (`status` then says opened).
bool read_start(const char* path, std::size_t max_bytes, std::string& text, open_status* status = nullptr);

// The reason in a few words ("not a regular file"), nullptr when opened.
const char* status_text(open_status status);

}  // namespace regular_file
