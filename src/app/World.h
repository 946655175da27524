// Building the world before the first frame and releasing it after the last.
#pragma once

namespace quorvel::app {

void setupWorld();
void teardownWorld();

}  // namespace quorvel::app
