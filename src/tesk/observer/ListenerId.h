#pragma once
// The identity a registration is filed under: the receiver object and the exact handler.
// Same receiver and handler give the same id; anything else differs (compared exactly, no hash).
#include <array>
#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Tesk::Observer {

struct ListenerId {
    const void* receiver = nullptr;             // most-derived address of the receiver
    std::type_index handlerType = typeid(void);  // the member-function pointer's type
    std::array<unsigned char, 16> handler{};     // the member-function pointer's bytes

    bool operator==(const ListenerId&) const = default;
    std::string ToString() const;                // for debug lines
};

}  // namespace Tesk::Observer
