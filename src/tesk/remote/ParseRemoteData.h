#pragma once
// One remote-configuration text and its typed readings, each parsed on its own: a boolean is the
// word true or false in any letter case; a long is a whole number (a number past the 64-bit range
// reads as the nearest end of it, not 0); a double is a finite number with a point as its decimal
// separator, whatever the machine's locale ("30.5"). Blanks around the text are allowed, and a
// sign before a number; anything else reads false or 0 ("1" is not true, "30.5" is long 0).
#include <cstdint>
#include <string>

namespace Tesk::Api::TeskFirebase {

class ParseRemoteData {
public:
    explicit ParseRemoteData(std::string text);

    bool BooleanValue() const { return booleanValue; }
    double DoubleValue() const { return doubleValue; }
    int64_t LongValue() const { return longValue; }
    const std::string& StringValue() const { return stringValue; }

private:
    bool booleanValue = false;
    double doubleValue = 0;
    int64_t longValue = 0;
    std::string stringValue;
};

}  // namespace Tesk::Api::TeskFirebase
