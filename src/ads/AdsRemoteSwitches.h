#pragma once
// Stand-in (until the ads policy, the consent gate and the rate prompt land): the remote switches
// they read, registered with the defaults their settings start with, so that the remote document
// can already set them and `brumalo analytics` and the logs show them. The first registration of a
// key wins, so the policy will take over this list (with its assets' values) and drop this one.
// "debug_devices" has no default: boot reads it, and it reads "" when the server does not set it.
#include <string_view>

#include "tesk/BoxedValue.h"

namespace Tesk {
class RemoteConfig;
}

namespace Tesk::Api::Ads {

struct RemoteSwitch {
    std::string_view key;
    BoxedValue defaultValue;
};

class AdsRemoteSwitches {
public:
    static void Register(RemoteConfig& config);   // every switch, in the policy's order
};

}  // namespace Tesk::Api::Ads
