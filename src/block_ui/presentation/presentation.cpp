/*
 * Each call makes a new light without a parent, but keeps an overlay that already lives.
 */
#include "block_ui/presentation/presentation.h"

#include "block_ui/presentation/flash_light.h"
#include "block_ui/presentation/hudfps.h"

namespace block_ui {

namespace presentation {

void BuildGameScene() {
  flash_light::Build();
  HUDFPS::EnsureIfEnabled();
}

}  // namespace presentation

}  // namespace block_ui
