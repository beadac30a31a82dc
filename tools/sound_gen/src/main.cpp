// sound_gen OUT_DIR: synthesises every clip of the game into OUT_DIR (the "Sounds" folder).
#include <exception>
#include <iostream>

#include "clips.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound_gen OUT_DIR\n";
    return 2;
  }
  try {
    const auto names = soundgen::writeAllClips(argv[1]);
    std::cout << "sound_gen: wrote " << names.size() << " clips to " << argv[1] << "\n";
  } catch (const std::exception& e) {
    std::cerr << "sound_gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
