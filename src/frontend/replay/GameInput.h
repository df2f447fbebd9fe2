#pragma once
// Where the player's input enters the game, for the window, the headless runner and the replay
// alike, so that a recording (Recorder) notes each one where it enters and its replay hands it in
// through the same call. The pointer's presses and drags enter at the UI (UiSystem, which tells the
// recorder itself) and the joystick is read off the stick at each step; the rest comes through
// here. Step is one frame of the game: Engine::Step, noted around when the run is recorded.
#include <string>

namespace frontend {

class GameInput {
public:
    static void Step(float frameTime);
    static void Back();                          // the device's back key went up
    static void Type(const std::string& text);   // into the text field being edited
    static void Erase();                         // its backspace
    static void Enter();                         // its return: editing ends
    static void Foreground(bool front);          // the app comes to the front (true) or goes to the background
    static void PressPlay();                     // the home screen's play button
    static void TestRewardedAd();                // the mediation debugger's rewarded ad (its reward is a notice)
};

}  // namespace frontend
