// input_dialog.cpp -- the name boxes. Both edit a roomy scratch line: a name of
// 29 characters may take several bytes a character, more than the map's name holds.
#include "editor/input_dialog.h"

#include <cstring>

#include "editor/do_drawing.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/waits.h"
#include "game/shell/keys.h"

namespace {

char name_scratch[256];

}  // namespace

DIALOG input[] = {
    {d_edit_proc, 160, 470, 260, 48, 0, 0, 0, D_EXIT, 29, 0, name_scratch, nullptr, nullptr},
    {d_yield_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

DIALOG input_loader_name[] = {
    {d_edit_proc, 0, 32, 260, 48, 0, 0, 0, D_EXIT, 29, 0, name_scratch, nullptr, nullptr},
    {d_yield_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

void store_name(char* to, int size, const char* from) {
  int n = static_cast<int>(std::strlen(from));
  if (n > size - 1) {
    n = size - 1;
    // Do not keep the first bytes of a character cut in two.
    while (n > 0 && (static_cast<unsigned char>(from[n]) & 0xC0) == 0x80) n--;
  }
  std::memcpy(to, from, static_cast<std::size_t>(n));
  to[n] = '\0';
}

namespace {

// -1 when the box was left with Enter, 0 with Escape.
int run_name_box(DIALOG* box, char* name, int size) {
  copy_text(name_scratch, sizeof name_scratch, name);
  box[0].bg = makecol(255, 255, 255);
  box[0].fg = 0;
  int closed_by = run_dialog(box, 0);
  forget_taps();  // the name typed is no key for the editor
  forget_shown_frame();
  store_name(name, size, name_scratch);
  return closed_by == 0 ? -1 : 0;
}

}  // namespace

void name_level_dialog() {
  clear_keybuf();
  run_name_box(input, the_map.map_name, sizeof the_map.map_name);
}

void name_level_set_dialog() { run_name_box(input_loader_name, level_set_name, 256); }

int (*run_dialog)(DIALOG* dialog, int focus) = do_dialog;

int ask_set_name_dialog(char* name, int size) {
  clear_keybuf();
  white_text(screen, " New level set: type its name, Enter makes its folder, Escape gives up ", 160, 458);
  return run_name_box(input, name, size) && name[0] ? -1 : 0;
}
