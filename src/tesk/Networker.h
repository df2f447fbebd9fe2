#pragma once
// The online test used by deferred work that waits for the internet.
#include "engine/Platform.h"

namespace Tesk {

struct Networker {
    static bool IsInternetAvaiable() { return engine::Platform::InternetReachable(); }
};

}  // namespace Tesk
