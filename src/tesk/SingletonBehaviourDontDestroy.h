#pragma once
// A scene-component singleton that survives scene loads.
#include "tesk/SingletonBehaviour.h"

namespace Tesk {

template <class T>
class SingletonBehaviourDontDestroy : public SingletonBehaviour<T> {
public:
    bool DontDestroy() const override { return true; }
};

}  // namespace Tesk
