/*
 * Turns a command-line choice, an environment variable or a JSON file into checked settings for
 * the simulated ad networks. Key lists and JSON members both end in SetKey, so one table of names
 * and ranges governs both. ForRun picks the source and hands it to Parse or ReadFile, which start
 * from the defaults, so keys left out keep them. A choice stored by ChooseForRun lives in the
 * engine's slots, and ForThisRun prefers it over looking anything up.
 */
#include "services/AdNetworkSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace services {
namespace {

constexpr const char* Keys = "fill, fail, latency, start, length, showfail, revenue, thread";

struct Range {
    double low, high;
};

// Sets `key` from its text; false with `error` said otherwise.
bool SetKey(AdNetworkSettings& s, std::string_view key, std::string_view text, std::string& error) {
    // The one key that takes a word, so it is handled before the numeric table.
    if (key == "thread") {
        if (text == "worker" || text == "main") {
            s.workerThread = text == "worker";
            return true;
        }
        error = fmt::format("thread takes worker or main, not '{}'", text);
        return false;
    }
    // Name, target member and inclusive range of a numeric key; a new one also belongs in Keys,
    // which the error messages list.
    struct Field {
        std::string_view name;
        double AdNetworkSettings::*member;
        Range range;
    };
    static const Field fields[] = {
        {"fill", &AdNetworkSettings::fill, {0, 1}},       {"fail", &AdNetworkSettings::fail, {0, 1}},
        {"latency", &AdNetworkSettings::latency, {0, 600}}, {"start", &AdNetworkSettings::start, {0, 600}},
        {"length", &AdNetworkSettings::length, {0.1, 600}}, {"showfail", &AdNetworkSettings::showFail, {0, 1}},
        {"revenue", &AdNetworkSettings::revenue, {0, 1000}},
    };
    for (const auto& f : fields) {
        if (f.name != key) continue;
        // strtod needs a terminated string, and `text` may be a slice in the middle of the list.
        const std::string copy(text);
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        // strtod must consume the whole text, so "1.5s" is refused. The finite check stops "nan",
        // which would pass both range comparisons below.
        if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
            error = fmt::format("{} takes a number, not '{}'", key, text);
            return false;
        }
        if (value < f.range.low || value > f.range.high) {
            error = fmt::format("{}={} is out of range ({} to {})", key, text, f.range.low, f.range.high);
            return false;
        }
        s.*(f.member) = value;
        return true;
    }
    error = fmt::format("unknown key '{}' (known: {})", key, Keys);
    return false;
}

}  // namespace

std::optional<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view choice, std::string& error) {
    AdNetworkSettings s;
    if (choice == "off") {
        s.off = true;
        return s;
    }
    // Without a '=' the choice is a file path, so a bare key such as "fill" is looked up as a
    // file.
    if (choice.find('=') == std::string_view::npos) return ReadFile(std::filesystem::path(std::string(choice)), error);
    // For "fill=0.8,latency=1.5" the first pass sets fill and leaves "latency=1.5"; the second
    // finds no comma and stops. One trailing comma is accepted, an empty item elsewhere is an
    // error, and a repeated key takes its last value.
    while (!choice.empty()) {
        const auto comma = choice.find(',');
        const auto item = choice.substr(0, comma);
        const auto eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = fmt::format("'{}' is not key=value", item);
            return std::nullopt;
        }
        if (!SetKey(s, item.substr(0, eq), item.substr(eq + 1), error)) return std::nullopt;
        if (comma == std::string_view::npos) break;
        choice.remove_prefix(comma + 1);
    }
    return s;
}

std::optional<AdNetworkSettings> AdNetworkSettings::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("{} cannot be read (give off, key=value pairs or a JSON file)", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    AdNetworkSettings s;
    try {
        const auto json = engine::JsonText::Parse(text.str());
        if (!json.is_object()) {
            error = fmt::format("{}: expected an object of {}", file.string(), Keys);
            return std::nullopt;
        }
        for (const auto& [key, value] : json.items()) {
            // SetKey does not know "off", so it is read here; the other members are still checked
            // when it is true.
            if (key == "off") {
                if (!value.is_boolean()) {
                    error = fmt::format("{}: off takes true or false", file.string());
                    return std::nullopt;
                }
                s.off = value.get<bool>();
                continue;
            }
            // Numbers become text for SetKey, so 0.8 and "0.8" are both accepted, while true or
            // null fails there as not a number.
            const std::string asText = value.is_string() ? value.get<std::string>() : value.dump();
            std::string why;
            if (!SetKey(s, key, asText, why)) {
                error = fmt::format("{}: {}", file.string(), why);
                return std::nullopt;
            }
        }
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}", file.string(), e.what());
        return std::nullopt;
    }
    return s;
}

std::filesystem::path AdNetworkSettings::ShippedFile() { return engine::Resources::DataFolder() / "server" / "AdNetworks.json"; }

std::optional<AdNetworkSettings> AdNetworkSettings::ForRun(std::string_view choice, std::string& error) {
    // An empty variable counts as unset, and the shipped file is tried next.
    if (choice.empty())
        if (const char* variable = std::getenv(std::string(Variable).c_str())) choice = variable;
    if (!choice.empty()) return Parse(choice, error);
    // With an error code the check does not throw; a path that cannot be examined counts as absent
    // and gives the defaults.
    std::error_code ec;
    if (std::filesystem::is_regular_file(ShippedFile(), ec)) return ReadFile(ShippedFile(), error);
    return AdNetworkSettings{};
}

std::string AdNetworkSettings::Describe() const {
    if (off) return "off";
    // Uses the key list syntax of Parse, so in-range settings can be read back from it.
    return fmt::format("fill={},fail={},latency={},start={},length={},showfail={},revenue={},thread={}", fill, fail, latency,
                       start, length, showFail, revenue, workerThread ? "worker" : "main");
}

namespace {
struct RunChoice {
    std::optional<AdNetworkSettings> chosen;
};
}  // namespace

void AdNetworkSettings::ChooseForRun(const AdNetworkSettings& settings) {
    engine::Engine::Instance().slots().Get<RunChoice>().chosen = settings;
}

AdNetworkSettings AdNetworkSettings::ForThisRun() {
    auto& choice = engine::Engine::Instance().slots().Get<RunChoice>();
    if (choice.chosen) return *choice.chosen;
    std::string error;
    if (auto found = ForRun("", error)) return *found;
    // A source that does not read is logged and replaced by the defaults as a whole, so the run
    // still starts.
    engine::Log::Error("[Ads] " + error + "; the ad networks keep their defaults");
    return {};
}

}  // namespace services
