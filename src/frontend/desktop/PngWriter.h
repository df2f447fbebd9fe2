#pragma once
// Writes 8-bit RGB PNG files from 0xAARRGGBB pixels (alpha dropped): each row filtered with
// whichever of none, sub and up leaves the smallest residue, then deflated by the system zlib.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

class PngWriter {
public:
    // `pitch` is the distance between rows in pixels.
    static std::vector<uint8_t> Encode(int width, int height, const uint32_t* argb, int pitch);
    // Creates the folder; false with `error` set when the file cannot be written.
    static bool Write(const std::filesystem::path& file, int width, int height, const uint32_t* argb, int pitch,
                      std::string* error = nullptr);
};

}  // namespace frontend
