#pragma once
// Our own blitters for the software path. The affine one: a sprite turned about its centre (and maybe
// mirrored), sampled bilinearly from its raster, tinted and blended straight into a 32-bit
// surface. SDL's software renderer turns a copy by rotating a scaled copy of the whole texture
// each time, at about 15 times the cost per pixel of a straight copy; this walks only the
// pixels the turned sprite covers, with no allocation, and draws the same picture.
#include <SDL.h>

namespace eng::sdl {

struct TurnedSprite {
  const SDL_Surface* art;  // ARGB8888, straight (not premultiplied) alpha
  float cx, cy;            // centre, in pixels of the target
  float w, h;              // drawn size in pixels (positive)
  float degrees;           // counter-clockwise on screen
  bool mirrorX, mirrorY;
  SDL_Color tint;  // multiplies colour and alpha
};

// Draws into `target` (any 32-bit RGB(A) format) inside `clip`.
void BlitTurned(SDL_Surface* target, const SDL_Rect& clip, const TurnedSprite& sprite);

// The same for a sprite that is not turned or mirrored, onto whole pixels `box` (as SDL places
// a straight copy): a raster of the box's size is copied texel for texel, another is scaled
// bilinearly. SDL's software copy with a tint or a scale goes through a temporary surface at
// every draw; this blends straight into the target.
void BlitStraight(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, const SDL_Rect& box,
                  SDL_Color tint);

}  // namespace eng::sdl
