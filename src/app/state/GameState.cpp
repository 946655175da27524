#include "app/state/GameState.h"

namespace quorvel::app {

GameState gameState;

}  // namespace quorvel::app
