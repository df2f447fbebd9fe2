#pragma once
// What a recording was made from: SHA-256 over every file of the content folder, in the order of
// their paths (each path, its size and its bytes), "sha256:" and 64 hex digits. The answers of the
// outside services (<data>/server: the remote configuration, the ad networks) are left out: a
// recording keeps the answers its run got, so they need not match.
#include <filesystem>
#include <string>

namespace frontend {

std::string ContentDigest(const std::filesystem::path& dataFolder);

}  // namespace frontend
