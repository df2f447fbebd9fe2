#pragma once
// The game's state for the selection bar; declared for it, and sent by no part of the game.
#include <cstdint>

namespace Halvane::Brumalo::UI {

enum class GameState : int32_t { Home = 0, LevelLoading = 1, Playing = 2, Result = 3 };

struct GameStateChanged {
    GameState state = GameState::Home;
};

}  // namespace Halvane::Brumalo::UI
