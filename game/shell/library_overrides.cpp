#include "game/shell/library_overrides.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <dlfcn.h>
#include <sys/select.h>

#include <cstdint>

namespace {

constexpr long library_poll_us = 1000;  // the library's own pause between passes

using select_fn = int (*)(int, fd_set*, fd_set*, fd_set*, struct timeval*);
using get_converter_fn = COLORCONV_BLITTER_FUNC* (*)(int, int);

// A 5- or 6-bit channel widened to 8 bits, its top bits repeated below it,
// so that 0 stays 0, the top level becomes 255 and levels are evenly spaced.
inline std::uint32_t widen5(std::uint32_t c) { return (c << 3) | (c >> 2); }
inline std::uint32_t widen6(std::uint32_t c) { return (c << 2) | (c >> 4); }

// Rows of pixels in one of the library's 16-bit layouts to its 32-bit one
// (0x00RRGGBB), a whole row at a time (the compiler's vector loop).
template <std::uint32_t (*pixel)(std::uint32_t)>
void convert_row(const std::uint16_t* __restrict from, std::uint32_t* __restrict to, int width) {
  for (int x = 0; x < width; x++) to[x] = pixel(from[x]);
}

template <std::uint32_t (*pixel)(std::uint32_t)>
void convert_rows(GRAPHICS_RECT* src, GRAPHICS_RECT* dest) {
  const int width = src->width, height = src->height, from_pitch = src->pitch, to_pitch = dest->pitch;
  const char* from_row = static_cast<const char*>(src->data);
  char* to_row = static_cast<char*>(dest->data);
  for (int y = 0; y < height; y++, from_row += from_pitch, to_row += to_pitch)
    convert_row<pixel>(reinterpret_cast<const std::uint16_t*>(from_row), reinterpret_cast<std::uint32_t*>(to_row), width);
}

std::uint32_t pixel_15(std::uint32_t p) {
  return widen5((p >> 10) & 31) << 16 | widen5((p >> 5) & 31) << 8 | widen5(p & 31);
}
std::uint32_t pixel_16(std::uint32_t p) {
  return widen5((p >> 11) & 31) << 16 | widen6((p >> 5) & 63) << 8 | widen5(p & 31);
}

get_converter_fn library_get_converter() {
  static const auto fn = reinterpret_cast<get_converter_fn>(dlsym(RTLD_NEXT, "_get_colorconv_blitter"));
  return fn;
}

}  // namespace

long stretched_library_sleep_us(int descriptors, long timeout_us) {
  return descriptors == 0 && timeout_us == library_poll_us ? library_poll_sleep_us : timeout_us;
}

colour_converter* library_colour_converter(int from_depth, int to_depth) {
  get_converter_fn get = library_get_converter();
  return get ? get(from_depth, to_depth) : nullptr;
}

extern "C" int select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* exceptfds, struct timeval* timeout) {
  static const auto real_select = reinterpret_cast<select_fn>(dlsym(RTLD_NEXT, "select"));
  if (timeout && !readfds && !writefds && !exceptfds && timeout->tv_sec == 0)
    timeout->tv_usec = static_cast<suseconds_t>(stretched_library_sleep_us(nfds, static_cast<long>(timeout->tv_usec)));
  return real_select(nfds, readfds, writefds, exceptfds, timeout);
}

extern "C" COLORCONV_BLITTER_FUNC* _get_colorconv_blitter(int from_depth, int to_depth) {
  COLORCONV_BLITTER_FUNC* library = library_colour_converter(from_depth, to_depth);
  if (!library || to_depth != 32) return library;
  if (from_depth == 15) return convert_rows<pixel_15>;
  if (from_depth == 16) return convert_rows<pixel_16>;
  return library;
}
