#pragma once
// The preference store could not be opened, or could not read or write a value.
#include <stdexcept>

namespace engine {

class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
