#pragma once
// Writes 8-bit RGB PNG files from 0xAARRGGBB pixels (alpha dropped) through libpng.
#include <cstdint>
#include <filesystem>
#include <string>

namespace frontend {

class PngFile {
public:
    // `pitch` is the distance between rows in pixels. False with `error` set (naming the file and
    // why) when it cannot be written; a missing folder is not made.
    static bool Write(const std::filesystem::path& file, int width, int height, const uint32_t* argb, int pitch,
                      std::string* error = nullptr);
};

}  // namespace frontend
