#pragma once
// The studio's custom sink as shipped: it changes nothing of CustomService.
#include "analytics/CustomService.h"

namespace Tesk::Api::Analytics {

class CorvaneCustomTrackingEvent : public CustomService {};

}  // namespace Tesk::Api::Analytics
