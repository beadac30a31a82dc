/*
 * Holds the single shared set of service slots, built on first use.
 */
#include "framework/framework_services.h"

namespace quorvel {

FrameworkServices& Services() {
  static FrameworkServices services;
  return services;
}

}  // namespace quorvel
