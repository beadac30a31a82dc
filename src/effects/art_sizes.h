#pragma once
// Width-to-height ratios of the pictures the block game swaps on one sprite (captions of
// different words), so each keeps its drawn height and its own proportions.
#include <string>

namespace effects {

inline float ArtAspect(const std::string& image) {
  struct Entry {
    const char* name;
    float w, h;
  };
  static constexpr Entry kSizes[] = {
      {"praise_1", 514, 224},        {"praise_2", 582, 224},     {"praise_3", 768, 224},
      {"praise_4", 937, 224},        {"praise_5", 1186, 224},    {"caption_no_moves", 762, 374},
      {"caption_time_up", 668, 224}, {"caption_bomb", 547, 228},
  };
  for (const auto& e : kSizes)
    if (image == e.name) return e.w / e.h;
  return 1.0f;
}

}  // namespace effects
