#pragma once
// Names for the kinds of screen; declared for naming screens, read by nothing yet.
namespace Tesk {

enum class ScreenName { None = 0, Home = 1, Ingame = 2, Win = 3, Lose = 4, Shop = 5 };

}  // namespace Tesk
