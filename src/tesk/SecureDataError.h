#pragma once
// A secure-store entry or text that cannot be deciphered or converted; the entry is left as it was.
#include <stdexcept>

namespace Tesk::Core::Data {

class SecureDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tesk::Core::Data
