/*
 * Loads a flat key-to-text map from a file or URL and accepts or refuses it whole. Fetch() picks
 * the reader, both readers apply the MaxBytes limit, and both hand their text to Parse(). Failures
 * come back as a document with ok false and error filled, not as exceptions.
 */
#include "services/ConfigDocument.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/JsonText.h"
#include "services/HttpGet.h"

namespace services {
namespace {

ConfigDocument Refused(std::string error) {
    ConfigDocument document;
    document.error = std::move(error);
    return document;
}

ConfigDocument ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refused(fmt::format("{} cannot be read (no such file, or not allowed)", path));
    std::string text;
    text.reserve(4096);
    std::istreambuf_iterator<char> it(in), end;
    for (; it != end; ++it) {
        // Tested before the byte is added, so a file of exactly 1048576 bytes is read and one byte
        // more is refused, without reading the rest.
        if (text.size() == ConfigDocument::MaxBytes) return Refused(fmt::format("{} is larger than {} bytes", path, ConfigDocument::MaxBytes));
        text.push_back(*it);
    }
    if (in.bad()) return Refused(fmt::format("{} cannot be read", path));
    return ConfigDocument::Parse(text, path);
}

}  // namespace

bool ConfigDocument::IsUrl(std::string_view source) { return source.starts_with("http://") || source.starts_with("https://"); }

ConfigDocument ConfigDocument::Fetch(const std::string& source, double timeoutSeconds, const std::atomic<bool>& stopping) {
    if (!IsUrl(source)) return ReadFile(source);
    HttpAnswer answer = HttpGet(source, timeoutSeconds, MaxBytes, stopping);
    if (!answer.ok) return Refused(fmt::format("{} {}", source, answer.error));
    return Parse(answer.body, source);
}

ConfigDocument ConfigDocument::Parse(std::string_view text, const std::string& source) {
    nlohmann::ordered_json json;
    try {
        json = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError& e) {
        return Refused(fmt::format("{} is not valid JSON: {}", source, e.what()));
    }
    if (!json.is_object()) return Refused(fmt::format("{} is not a JSON object of key -> value", source));
    ConfigDocument document;
    for (const auto& [key, value] : json.items()) {
        // get() yields the bare text where dump() would keep the quotes, so "30" and 30 both end
        // up as 30. A value of another type returns a fresh refusal, dropping the entries gathered
        // so far.
        if (value.is_string()) document.values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) document.values[key] = value.dump();
        else return Refused(fmt::format("{}: the value of \"{}\" is {}, not text, a number or true/false", source, key, value.type_name()));
    }
    document.ok = true;
    return document;
}

}  // namespace services
