/*
 * Digests a content folder in two passes: the relative paths are collected and sorted, then each
 * file goes into SHA-256 behind a short header. The folder's own location is not hashed, so equal
 * copies in different places give the same text.
 */
#include "frontend/replay/ContentDigest.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <openssl/evp.h>

namespace frontend {

std::string ContentDigest(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = entry.path().lexically_relative(dataFolder).generic_string();
        // The slash is part of the test: a file such as server.json at the top is still hashed.
        if (relative.rfind("server/", 0) == 0) continue;
        files.push_back(relative);
    }
    // Directory iteration has no fixed order, so without the sort equal folders could give
    // different digests.
    std::sort(files.begin(), files.end());

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> sha(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!sha || EVP_DigestInit_ex(sha.get(), EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 is not available");
    std::vector<char> buffer(64 * 1024);
    for (const auto& name : files) {
        const auto path = dataFolder / name;
        // Name and size ahead of the bytes fix where a file ends, so bytes moved from one file to
        // the next change the digest.
        const std::string head = fmt::format("{}\n{}\n", name, fs::file_size(path));
        EVP_DigestUpdate(sha.get(), head.data(), head.size());
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path.string());
        // The last, short read fails but leaves a count, hence the second test: 100 KiB arrives as
        // 65536 and then 36864 bytes.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            EVP_DigestUpdate(sha.get(), buffer.data(), static_cast<size_t>(in.gcount()));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_DigestFinal_ex(sha.get(), digest.data(), &size);
    std::string hex = "sha256:";
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

}  // namespace frontend
