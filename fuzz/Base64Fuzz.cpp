// The strict Base64 decoder: any text either decodes to bytes that encode back to exactly that text
// (it accepts canonical Base64 only), or is refused; and any bytes survive a round trip.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto text = fuzz::Text(data, size);
    if (auto bytes = engine::Base64::Decode(text)) fuzz::Require(engine::Base64::Encode(*bytes) == text, "decoded text re-encodes to itself");
    auto encoded = engine::Base64::Encode(std::span(data, size));
    auto decoded = engine::Base64::Decode(encoded);
    fuzz::Require(decoded && std::equal(decoded->begin(), decoded->end(), data, data + size) && decoded->size() == size,
                  "encoded bytes decode back");
    return 0;
}
