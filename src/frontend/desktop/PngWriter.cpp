/*
 * Builds a whole PNG in memory and then writes it out in one go. Encode filters each row,
 * compresses all the rows as one zlib stream and wraps the result in the three chunks a plain RGB
 * image needs. Write calls Encode and turns an exception or a stream failure into false and a
 * message.
 */
#include "frontend/desktop/PngWriter.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <zlib.h>

namespace frontend {

namespace {

// Highest byte first, as PNG stores its numbers: 0x01020304 becomes 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, hence `start` after the length.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const uint32_t* argb, int pitch) {
    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw;
    // One extra byte a row for the filter number in front of it.
    raw.reserve((stride + 1) * height);
    // `prev` begins as zeros because PNG treats the row above the first one as zero.
    std::vector<uint8_t> row(stride), prev(stride, 0), candidate[3];
    for (auto& c : candidate) c.resize(stride);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = argb + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<uint8_t>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(src[x]);
        }
        // Filters 0 (none), 1 (sub: minus the pixel to the left), 2 (up: minus the pixel above).
        long best = -1;
        int bestFilter = 0;
        for (int f = 0; f < 3; ++f) {
            long cost = 0;
            for (size_t i = 0; i < stride; ++i) {
                uint8_t left = i >= 3 ? row[i - 3] : 0;
                // Differences wrap at 256, and a decoder's addition wraps back: 10 - 20 is stored
                // as 246. The cost reads that byte as a signed step, so 246 counts as 10, and the
                // smallest sum is taken as the most compressible.
                uint8_t v = f == 0 ? row[i] : f == 1 ? uint8_t(row[i] - left) : uint8_t(row[i] - prev[i]);
                candidate[f][i] = v;
                cost += v < 128 ? v : 256 - v;
            }
            // Strictly less, so on a tie the lower filter number stays; -1 marks that nothing has
            // been tried yet.
            if (best < 0 || cost < best) best = cost, bestFilter = f;
        }
        raw.push_back(static_cast<uint8_t>(bestFilter));
        raw.insert(raw.end(), candidate[bestFilter].begin(), candidate[bestFilter].end());
        // Keeps the unfiltered row for the next row's up filter. The buffer that comes back in
        // exchange is fully overwritten.
        std::swap(prev, row);
    }
    // The worst-case size goes in, and compress2 replaces it with the real one, to which the
    // buffer is cut below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("PNG: zlib could not compress the image");
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const uint32_t* argb, int pitch,
                      std::string* error) {
    try {
        auto bytes = Encode(width, height, argb, pitch);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, so that a failure in writing out the last buffered bytes counts
        // as well.
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + file.string();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace frontend
