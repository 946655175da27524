#include "app/Passes.h"

namespace quorvel::app {

void optionHudPass(double) {}

}  // namespace quorvel::app
