#pragma once
// Stand-in: the least the header's buttons need of the tracking facade (button clicks) until the
// facade lands. It keeps what was sent, for tests, in the current engine.
#include <string>
#include <string_view>
#include <vector>

class Tracking {
public:
    struct ButtonClick {
        std::string buttonName;
        std::string screenName;
        bool operator==(const ButtonClick&) const = default;
    };

    static void LogButtonClick(std::string_view buttonName, std::string_view screenName);
    static const std::vector<ButtonClick>& ButtonClicks();
};
