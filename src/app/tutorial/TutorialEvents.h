#pragma once
// Announced on the event bus when a tutorial step of type T starts and when it ends.
namespace Tesk {

template <class T>
struct TutorialStart {
    T stepObject{};
};

template <class T>
struct TutorialStop {
    T stepObject{};
};

}  // namespace Tesk
