#pragma once
// A place a guest uses for a while: a bedroom, a bathing place or a toilet.
#include "engine/Math.h"

namespace Halvane::Brumalo {

enum class ServiceType { BedRoom = 0, Toilet = 1, Onsen = 2 };

class IRoom {
public:
    virtual ~IRoom() = default;
    virtual bool CanUse() const = 0;           // free and ready for the next guest
    virtual bool Using() const = 0;            // a guest holds it
    virtual engine::Vector3 UsePos() const = 0;
    virtual ServiceType ServiceOfType() const = 0;
};

}  // namespace Halvane::Brumalo
