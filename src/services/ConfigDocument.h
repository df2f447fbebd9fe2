#pragma once
// The remote-configuration document: one JSON object of key -> value, read from a file or fetched
// from an http:// (or https://) URL. A value is text; a number or a boolean is taken as its JSON
// text ("30", "0.5", "true"), which is how a person writing the file by hand means it. Anything
// else (null, an array, an object), a document that is not an object, invalid JSON, a missing
// file or a failed transfer refuses the whole document with one sentence naming the source and,
// where there is one, the key or the line and column.
#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace services {

struct ConfigDocument {
    static constexpr size_t MaxBytes = 1 << 20;   // a remote-config document is a few kilobytes

    bool ok = false;
    std::map<std::string, std::string> values;
    std::string error;

    static bool IsUrl(std::string_view source);   // http:// or https://
    // Blocks for at most `timeoutSeconds` (a URL); call it off the main thread.
    static ConfigDocument Fetch(const std::string& source, double timeoutSeconds, const std::atomic<bool>& stopping);
    // `source` only names where the text came from, for the error.
    static ConfigDocument Parse(std::string_view text, const std::string& source);
};

}  // namespace services
