// help.cpp -- the help overlay's text and panel.
#include "editor/help.h"

#include "editor/do_drawing.h"

// Keeps the overlay's rows in a table and paints them in two columns on a translucent panel over
// whatever the target already holds. draw_help sizes the panel from the row count, so adding a row
// here needs no other change as long as the panel still fits the display. No input is read and no
// state is kept; the caller decides when the overlay shows.
const help_line help_lines[] = {
    {"Left button", "paint the tool or tile on the field (drag to paint)"},
    {"Right button", "pick the tool or tile of the cell under the pointer"},
    {"Palette", "click a tile to paint it; arrows below turn the pages"},
    {"Tool row", "click a tool; click it again to put it away"},
    {"Teleport tool", "click an entrance, then RIGHT-click its exit"},
    {"", "click the tool twice to remove teleports instead"},
    {"Ctrl+Z", "undo (a whole stroke is one step)"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo"},
    {"L", "paint the block layer or the trans layer"},
    {"Z / X held", "hide the block / trans layer"},
    {"G", "grid on or off"},
    {"B", "label every tile with its layer (BT, TT)"},
    {"R", "a new level: clear the map, its name and file (asks first)"},
    {"F", "window or full screen"},
    {"Escape", "quit (asks first); cancels a teleport"},
    {"H, F1", "this help"},
    {"Save, Load", "level files (.map) through the file dialog"},
    {"Name", "the level's name, shown when it starts"},
    {"Next", "choose the level that follows this one"},
    {"Last", "no level follows: this one ends the set"},
    {"Set", "write the set's file for the chain from its first map"},
    {"New Set", "make a set's folder below data/levels/; dialogs open there"},
    {"Play, P", "play the map on screen in the game (Escape ends it)"},
    {"Check, C", "prove the map solvable: the shortest way, in moves"},
    {"Watch, W", "watch the solution Check found, played in the game"},
    {"BG, Velocity", "background picture and its scrolling"},
};
// Counted here because the header declares the array without a size, which leaves sizeof nothing
// to measure elsewhere.
const int help_line_count = sizeof help_lines / sizeof help_lines[0];

void draw_help(BITMAP* target) {
  // With 26 rows the height is 24 + 16 * 28 = 472, so the panel covers y 40 to 511. On the
  // 600-line display 31 rows still fit; a 32nd would push the bottom edge off it.
  const int left = 40, top = 40, w = 720, h = 24 + 16 * (help_line_count + 2);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(0, 0, 0, 200);
  rectfill(target, left, top, left + w - 1, top + h - 1, makecol(24, 20, 56));
  // The drawing mode is library-wide: left on, it would blend the border and later shapes too.
  solid_mode();
  rect(target, left, top, left + w - 1, top + h - 1, makecol(141, 147, 197));
  textout_ex(target, font, "Lunewick Editor: keys and mouse", left + 16, top + 12, makecol(255, 220, 90), -1);
  for (int i = 0; i < help_line_count; i++) {
    int y = top + 36 + 16 * i;
    textout_ex(target, font, help_lines[i].keys, left + 16, y, makecol(255, 220, 90), -1);
    textout_ex(target, font, help_lines[i].action, left + 200, y, makecol(255, 255, 255), -1);
  }
  textout_ex(target, font, "H, F1, Escape or a click closes this help", left + 16, top + h - 16,
             makecol(141, 147, 197), -1);
}
