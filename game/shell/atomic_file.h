// atomic_file.h -- the one way either program writes a file: into a temporary
// file beside the target, every write and the close checked, then renamed over
// the target. A failure at any step removes the temporary file, leaves the old
// file as it was, and hands the caller a reason it can show the player.
#pragma once

#include <functional>
#include <string>

namespace atomic_file {

// Writes `contents` as the whole of `path`. Returns true when the new file is
// in place; otherwise false with `error` set to a one-line reason naming `path`.
bool write_file(const std::string& path, const std::string& contents, std::string& error);

// For writers that make the file themselves (a library call such as save_bmp):
// `make` writes the temporary path it is given and returns whether it
// succeeded. The file it leaves is checked to be non-empty before the rename.
bool write_file_with(const std::string& path, const std::function<bool(const std::string& temp_path)>& make,
                     std::string& error);

// True for a name of the writer's temporary files: the target's name followed
// by ".tmp-" and six letters or digits ("Save_001.lws.tmp-a8Xk2Q").
bool is_temporary_name(const std::string& name);

// Start-up: removes the temporary files that writes killed before their
// rename left below `root` (any depth, links to directories followed once),
// regular files of the writer's own form only, untouched for half a minute
// (a younger one may be another program's write in progress); each is named
// on standard error. Returns how many were removed.
int remove_stray_temporaries(const std::string& root);

// Test seam: the step at which the next writes fail, as a full disk or a
// vanished directory would make them fail. `none` restores normal writing.
enum class fail_step { none, open, write, sync, close, rename };
void fail_next_writes_at(fail_step step);

}  // namespace atomic_file
