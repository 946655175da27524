#include "app/Passes.h"

namespace quorvel::app {

void overlayPass(double) {}

}  // namespace quorvel::app
