#pragma once
// How every run starts the inn: the home screen's play button, pressed as a player presses it
// (its click: OnStartGame, and the button goes). A scene without a home screen (a sandbox, a test
// world) gets OnStartGame sent directly. Returns whether the home screen's button was pressed.
namespace Halvane::Brumalo::UI {

bool PressPlay();

}  // namespace Halvane::Brumalo::UI
