// busy_editor_level.h -- a busy level in the editor, for its frame benchmarks.
#pragma once

// Every cell holds a back tile and a block of some kind; twenty teleports;
// labels and grid on. Needs the editor's data files loaded.
void busy_level();
