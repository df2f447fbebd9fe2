/*
 * Turns the bytes of a PNG into a DecodedPng, so that a test can compare them with known pixels.
 * DecodePng walks the chunks first, collecting the header fields and the IDAT data, and inflates
 * that data only once IEND has been seen. It then rebuilds the rows from top to bottom, since a
 * filtered row may depend on the one above it. A file that does not decode is reported through
 * error, which callers check before they read pixels.
 */
#pragma once
// Reads back 8-bit RGB/RGBA PNG files for tests: checks the signature and every chunk's CRC,
// inflates the data with zlib and undoes all five row filters. Pixels come out as 0xAARRGGBB.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

struct DecodedPng {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::string error;   // empty when the file decoded cleanly
    // Rows are stored top to bottom without padding. There is no bounds check, so x and y must lie
    // inside the picture.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline DecodedPng DecodePng(const std::vector<uint8_t>& bytes) {
    DecodedPng png;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) return png.error = "no PNG signature", png;
    auto be32 = [&](size_t at) {
        // Each byte is widened before its shift, because a plain uint8_t promotes to int and a
        // high first byte would reach the sign bit.
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
    };
    std::vector<uint8_t> idat;
    int colorType = -1;
    bool ended = false;
    // Twelve bytes is the smallest chunk: length, type and CRC at four bytes each, with no data.
    // Bytes after IEND are ignored.
    for (size_t at = 8; at + 12 <= bytes.size() && !ended;) {
        const uint32_t length = be32(at);
        if (at + 12 + length > bytes.size()) return png.error = "chunk runs past the end", png;
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence 4 + length.
        const uint32_t crc = static_cast<uint32_t>(crc32(0L, bytes.data() + at + 4, 4 + length));
        if (crc != be32(at + 8 + length)) return png.error = "bad CRC in " + type, png;
        const uint8_t* data = bytes.data() + at + 8;
        if (type == "IHDR") {
            png.width = static_cast<int>(be32(at + 8));
            png.height = static_cast<int>(be32(at + 12));
            if (data[8] != 8 || data[12] != 0) return png.error = "not 8-bit non-interlaced", png;
            colorType = data[9];
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks at arbitrary points, so the
            // pieces are joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) return png.error = "no IEND", png;
    if (colorType != 2 && colorType != 6) return png.error = "not RGB or RGBA", png;
    const int channels = colorType == 2 ? 3 : 4;
    const size_t stride = static_cast<size_t>(png.width) * channels;
    // Each row is preceded by its filter byte. A 2x2 RGBA picture has a stride of 8 and needs 18
    // bytes.
    std::vector<uint8_t> raw((stride + 1) * png.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A stream that ends early still returns Z_OK, so the size is compared as well.
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawSize != raw.size())
        return png.error = "image data does not inflate to the image size", png;
    std::vector<uint8_t> prev(stride, 0), row(stride);
    png.pixels.resize(static_cast<size_t>(png.width) * png.height);
    for (int y = 0; y < png.height; ++y) {
        const uint8_t* in = raw.data() + y * (stride + 1);
        const int filter = in[0];
        for (size_t i = 0; i < stride; ++i) {
            // The neighbours are the same channel one pixel to the left, above, and above left.
            // Those outside the picture count as zero.
            const int a = i >= size_t(channels) ? row[i - channels] : 0, b = prev[i];
            const int c = i >= size_t(channels) ? prev[i - channels] : 0;
            int predictor = 0;
            switch (filter) {
            case 0: predictor = 0; break;
            case 1: predictor = a; break;
            case 2: predictor = b; break;
            case 3: predictor = (a + b) / 2; break;
            case 4: {
                // With a = 10, b = 20 and c = 12, p is 18 and the distances are 8, 2 and 6, so b
                // is chosen. Ties prefer a, then b.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: return png.error = "unknown row filter", png;
            }
            // The sum wraps modulo 256: 250 plus a predictor of 10 gives 4.
            row[i] = static_cast<uint8_t>(in[1 + i] + predictor);
        }
        for (int x = 0; x < png.width; ++x) {
            const uint8_t* p = row.data() + x * channels;
            const uint32_t alpha = channels == 4 ? p[3] : 255;
            png.pixels[static_cast<size_t>(y) * png.width + x] = (alpha << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
        std::swap(prev, row);
    }
    return png;
}

inline DecodedPng DecodePngFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        DecodedPng png;
        png.error = "cannot read " + file.string();
        return png;
    }
    return DecodePng(bytes);
}
