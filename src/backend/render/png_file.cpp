/*
 * Encodes a surface to PNG through a small SDL stream that appends to a string, and hands the
 * bytes to files::WriteWhole only once encoding has succeeded.
 */
#include "backend/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/files.h"

namespace eng::sdl {

namespace {

// An SDL stream that appends what is written to a string; tell and seek to the end work, as
// an encoder may ask where it is.
SDL_RWops* StringSink(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream only borrows the string, which must outlive it.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    // The position is always the end, so a zero offset from either place gives the size. Rewinding
    // to patch earlier bytes is refused with SDL's -1.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    return SDL_SetError("this stream only appends");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * num);
    // SDL counts objects here, not bytes.
    return num;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (!surface) {
    if (error) *error = "no image";
    return false;
  }
  std::string png;
  SDL_RWops* sink = StringSink(png);
  // The 1 has SDL_image close the sink, which frees the stream but leaves png intact.
  if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0 || png.empty()) {
    if (error) *error = IMG_GetError();
    return false;
  }
  return files::WriteWhole(path, png, error);
}

}  // namespace eng::sdl
