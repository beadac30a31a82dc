// The floor the game's start-up is measured against: the least an SDL program can do to show
// the game's opening picture. A 540 x 960 window, SDL_image rasterising the menu background
// SVG at the window's size, SDL_ttf drawing one line, one present; then it logs the same line
// as the game's --exit-after-first-frame and quits. Built with the game's compiler and flags.
//
//   build/<dir>/bench/minimal_sdl_start [ART_DIR]   (default: the source tree's assets/art)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string art = argc > 1 ? argv[1] : TESSERA_ASSETS_DIR "/art";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RWops* svg = SDL_RWFromFile((art + "/menu_bg.svg").c_str(), "rb");
  SDL_Surface* background = svg ? IMG_LoadSizedSVG_RW(svg, 540, 960) : nullptr;
  if (svg) SDL_RWclose(svg);
  if (!background || TTF_Init() != 0) {
    std::fprintf(stderr, "no background or no text: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);
  SDL_Surface* line = font ? TTF_RenderUTF8_Blended(font, "Loading...", SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!line) {
    std::fprintf(stderr, "no text: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* back = SDL_CreateTextureFromSurface(renderer, background);
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, back, nullptr, nullptr);
  const SDL_Rect at{(540 - line->w) / 2, 800, line->w, line->h};
  SDL_RenderCopy(renderer, text, nullptr, &at);
  SDL_RenderPresent(renderer);
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  std::printf("First frame presented at %lld us after the epoch\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()));
  SDL_DestroyTexture(text);
  SDL_DestroyTexture(back);
  SDL_FreeSurface(line);
  SDL_FreeSurface(background);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
