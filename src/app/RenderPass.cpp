#include "app/Passes.h"

namespace quorvel::app {

void renderPass() {}

}  // namespace quorvel::app
