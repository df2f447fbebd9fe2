/*
 * Formats an id for logs as the receiver address, then the handler's 16 bytes as two hexadecimal
 * words.
 */
#include "tesk/observer/ListenerId.h"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace Tesk::Observer {

std::string ListenerId::ToString() const {
    std::uintptr_t words[2];
    static_assert(sizeof(words) == sizeof(handler));
    std::memcpy(words, handler.data(), sizeof(words));
    return fmt::format("{}:{:x}+{:x}", receiver, words[0], words[1]);
}

}  // namespace Tesk::Observer
