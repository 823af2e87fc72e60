// message.cpp -- the message box: typing paced by the tick, closing on the
// release of a fresh press of the build key or Enter, drawing onto buffer.
#include "game/story/message.h"

#include <cstdlib>
#include <cstring>

#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/translucent.h"
#include "game/shell/datafiles.h"
#include "game/shell/keys.h"

message the_message;
int close_message_key = 0;
int done_trigger = 0;

namespace {

constexpr int panel_w = 530;  // the panel picture's size; also the text layer's when it is missing
constexpr int panel_h = 146;
constexpr int marker_top = 450;  // the continue marker swings between these rows
constexpr int marker_bottom = 455;
constexpr int marker_x = 546;
constexpr int portrait_x = 53;
constexpr int portrait_feet_y = 316;  // the portrait stands on the panel's top edge

// d_system objects of the box.
constexpr int marker_picture = 27;
constexpr int panel_picture = 28;
constexpr int frame_picture = 29;
constexpr int text_font_object = 30;

bool close_key_down() { return scancode_down(the_player.key_build) || scancode_down(KEY_ENTER); }

}  // namespace

message::message() = default;

message::~message() { std::free(text); }

// The fields of a closed box, as after start-up.
void message::reset_fields() {
  active = 0;
  box_x = 53;
  box_y = 317;
  cursor_x = 5;
  cursor_y = 5;
  char_index = 0;
  type_ready = 0;
  text_done = 0;
  portrait = -1;
  marker_y = marker_top;
  marker_step = 1;
  type_timer = 0;
  type_delay = 3;
}

void message::clear_text_layer() {
  if (text_layer) clear_to_color(text_layer, makecol(255, 0, 255));
  if (!face_layer) return;
  clear_to_color(face_layer, makecol(255, 0, 255));
  if (frame_sprite) masked_blit(frame_sprite, face_layer, 0, 0, 0, 0, panel_w, panel_h);
}

void message::initialize() {
  reset_fields();
  box_sprite = datafile_bitmap(d_system, panel_picture);
  frame_sprite = datafile_bitmap(d_system, frame_picture);
  text_font = datafile_font(d_system, text_font_object);
  if (!text_font) text_font = font;
  int w = box_sprite ? box_sprite->w : panel_w, h = box_sprite ? box_sprite->h : panel_h;
  if (!text_layer) text_layer = create_bitmap(w, h);
  if (!face_layer) face_layer = create_bitmap(w, h);
  clear_text_layer();
}

void message::set(const char* new_text, int red, int green, int blue, int new_portrait) {
  if (active) return;
  std::free(text);
  text = strdup(new_text ? new_text : "");
  cursor_x = 5;
  cursor_y = 5;
  text_red = red;
  text_green = green;
  text_blue = blue;
  portrait = new_portrait;
  active = -1;
}

void message::close() {
  text_done = 0;
  done_trigger = 0;
  char_index = 0;
  cursor_x = 5;
  cursor_y = 5;
  type_timer = 0;
  type_ready = 0;
  active = 0;
  clear_text_layer();
}

void message::calculate() {
  bool key_down = close_key_down();
  if (text_done) {
    if (key_down && !close_message_key) {
      close_message_key = -1;
      done_trigger = -1;
    } else if (!key_down) {
      close_message_key = 0;
      if (done_trigger) close();
    }
    marker_y += marker_step;
    if (marker_y >= marker_bottom || marker_y <= marker_top) marker_step = -marker_step;
  }
  if (!active) return;
  if (key_down) {
    // Holding a close key hurries the typing: a permission every tick.
    close_message_key = -1;
    type_ready = -1;
    type_timer = 0;
  } else if (type_timer >= type_delay) {
    type_ready = -1;
    type_timer = 0;
  } else {
    type_timer++;
  }
}

// Handles the byte at char_index: a line break or a pause costs no
// permission, a printed character costs one.
void message::type_next() {
  unsigned char byte = text ? static_cast<unsigned char>(text[char_index]) : 0;
  if (byte == 0) {
    text_done = -1;
  } else if (byte == '|') {
    cursor_y += text_height(text_font);
    cursor_x = 5;
    char_index++;
  } else if (byte == '^') {
    type_timer = -4 * type_delay;
    char_index++;
  } else {
    char one[8];
    usprintf(one, "%c", byte);
    int colour = makecol(text_red, text_green, text_blue);
    if (text_layer) textout_ex(text_layer, text_font, one, cursor_x, cursor_y, colour, -1);
    if (face_layer) textout_ex(face_layer, text_font, one, cursor_x, cursor_y, colour, -1);
    cursor_x += text_length(text_font, one);
    type_ready = 0;
    char_index++;
  }
}

void message::draw() {
  if (active && type_ready && !text_done) type_next();
  if (active && buffer) {
    // The translucent box, the frame and the text in one pass.
    if (box_sprite && face_layer)
      draw_panel(buffer, box_sprite, face_layer, box_x, box_y, 225);
    else if (face_layer)
      masked_blit(face_layer, buffer, 0, 0, box_x, box_y, panel_w, panel_h);
    BITMAP* face = portrait >= 0 ? datafile_bitmap(d_portraits, portrait) : nullptr;
    if (face) draw_sprite(buffer, face, portrait_x, portrait_feet_y - face->h);
  }
  BITMAP* marker = datafile_bitmap(d_system, marker_picture);
  if (text_done && buffer && marker) draw_sprite(buffer, marker, marker_x, marker_y);
}

void message::deactivate() {
  reset_fields();
  clear_text_layer();
  // A press half made on the old text must not close the next one; a key
  // still held must be released before it counts again.
  done_trigger = 0;
  close_message_key = close_key_down() ? -1 : 0;
}

void message::destroy() {
  if (text_layer) destroy_bitmap(text_layer);
  if (face_layer) destroy_bitmap(face_layer);
  text_layer = face_layer = nullptr;
}
