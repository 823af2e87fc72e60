// check_mouse.h -- editing the field with the mouse, once per logic tick.
#pragma once

// The tile picker, the control buttons, then the field: the left button
// applies the current tool to the cell under the pointer on every tick it is
// held, the right button picks the tool or tile of that cell.
void check_mouse();

// The cell the left button painted at the last sample of the stroke under
// way, -1 when none is: the next sample paints every cell on the line from
// there, so a quick drag leaves no gap. Tools that paint (tiles, blocks, the
// eraser) draw lines; start, exit and teleports take the cell under the pointer.
extern int stroke_x, stroke_y;
int tool_paints_lines(int tool);
// The left button held over cell (c, r) on a tick.
void paint_stroke_to(int c, int r);

// -1 when screen point (x, y) lies over the 640 x 480 field (x 161..799, y 0..479).
int pointer_over_field(int x, int y);
// The left-button work on field cell (c, r), then the start and exit cells emptied.
void apply_tool(int c, int r);
// The right-button pick on field cell (c, r).
void pick_tool(int c, int r);
// The teleport tool on (c, r): place (and wait for the destination; Escape
// gives the teleport up) or remove.
void use_teleport_tool(int c, int r);
// Set when a right click chose a teleport's destination: that click picks no
// tool (the tool stays the teleport), until the right button is released.
extern int right_button_used;

// One pass of the wait for a teleport's destination: sleeps until the next
// tick, takes the due ticks (speed_counter stays at 0) and draws a frame with
// the hint. Tests put their own in its place.
extern void (*teleport_wait_step)();
