#pragma once
// Binds a scene field that names a resource (such as "RoomData/Bedroom_1") and reads it at once
// with `read`. A resource that cannot be read fails the field, naming why; a field left out keeps
// the value as it was.
#include <string>

#include "engine/FieldBinder.h"
#include "engine/Resources.h"

namespace Halvane::Brumalo {

template <class T, class Read>
void BindResource(engine::FieldBinder& b, const char* name, T& value, Read read) {
    std::string path;
    b.Field(name, path);
    if (path.empty()) return;
    try {
        value = read(path);
    } catch (const engine::ResourceError& e) {
        b.Fail(name, e.what());
    }
}

}  // namespace Halvane::Brumalo
