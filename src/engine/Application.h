#pragma once
// Whether the application is in front: the window has the input focus and is not minimised (a
// phone's foreground). The desktop front end tells it; headless runs stay in front unless a test
// says otherwise. Listeners (notifications, analytics, the ads policy's resume rules) hear every
// change once, in the order they were added; a repeated state is no change. Main thread only.
#include <functional>

namespace engine {

class Application {
public:
    static bool HasFocus();
    static void SetFocus(bool focus);
    static int AddFocusListener(std::function<void(bool hasFocus)> listener);   // returns the id to remove
    static void RemoveFocusListener(int id);
};

}  // namespace engine
