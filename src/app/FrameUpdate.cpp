#include "app/Passes.h"

namespace quorvel::app {

void updateFrame(double) {}

}  // namespace quorvel::app
