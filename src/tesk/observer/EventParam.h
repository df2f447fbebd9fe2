#pragma once
// Carries one dispatched record through the typed table without copying it again.
#include "tesk/IEventParam.h"

namespace Tesk::Observer {

template <class T>
struct EventParam final : IEventParam {
    explicit EventParam(const T& value) : record(value) {}
    const T& record;
};

}  // namespace Tesk::Observer
