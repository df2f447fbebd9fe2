#pragma once
// Sent by the skin shop when the skin in use or the player's name changed, so that the player
// figure in the inn shows them (PlayerSkin).
namespace Halvane::Brumalo::UI {

struct PlayerLookChanged {};

}  // namespace Halvane::Brumalo::UI
