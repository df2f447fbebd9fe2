#include "frontend/headless/ProfileCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/UserData.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "tesk/SecureData.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;
using Tesk::Core::Data::SecureData;
using Tesk::Core::Data::SecureDataError;

struct Row {
    std::string key;
    std::string type;
    std::string value;
};

// The folder the root's --profile names, else the platform default.
fs::path ProfileFolder(CLI::App& root) {
    if (auto* option = root.get_option_no_throw("--profile"); option && option->count() > 0)
        engine::Platform::SetProfileFolder(option->as<std::string>());
    return engine::Platform::ProfileFolder();
}

std::string Pretty(const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text).dump(2);
    } catch (const nlohmann::json::exception&) {
        return text;  // shown as stored, so a broken inventory can still be looked at
    }
}

Row SecureRow(const engine::Prefs& store, const std::string& storeKey) {
    Row row;
    try {
        row.key = SecureData::DecryptKey(storeKey);
    } catch (const SecureDataError& error) {
        return {storeKey, "unreadable", error.what()};
    }
    auto stored = store.GetString(storeKey);
    if (stored.empty()) return {row.key, "empty", ""};
    const auto& key = row.key;
    try {
        switch (stored[0]) {
            case SecureData::BoolPrefix: return {key, "bool", SecureData::GetBool(key) ? "true" : "false"};
            case SecureData::IntPrefix: return {key, "int", std::to_string(SecureData::GetInt(key))};
            case SecureData::UIntPrefix: return {key, "uint", std::to_string(SecureData::GetUInt(key))};
            case SecureData::LongPrefix: return {key, "long", std::to_string(SecureData::GetLong(key))};
            case SecureData::ULongPrefix: return {key, "ulong", std::to_string(SecureData::GetULong(key))};
            case SecureData::FloatPrefix: return {key, "float", fmt::format("{}", SecureData::GetFloat(key))};
            case SecureData::DoublePrefix: return {key, "double", fmt::format("{}", SecureData::GetDouble(key))};
            case SecureData::StringPrefix: {
                auto text = SecureData::GetString(key);
                return {key, "string", key == Tesk::UserData::InventoryKey ? Pretty(text) : text};
            }
            default: return {key, "unreadable", fmt::format("unknown type tag '{}'", stored[0])};
        }
    } catch (const SecureDataError& error) {
        return {key, "unreadable", error.what()};
    }
}

// An entry the game keeps outside the secure store (sound switches, ad counters).
Row PlainRow(const engine::Prefs& store, const std::string& key) {
    const std::string notText = "\x01";
    if (auto text = store.GetString(key, notText); text != notText) return {key, "plain string", text};
    if (auto number = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN()); !std::isnan(number))
        return {key, "plain float", fmt::format("{}", number)};
    return {key, "plain int", std::to_string(store.GetInt(key))};
}

int Show(CLI::App& root) {
    auto folder = ProfileFolder(root);
    auto file = folder / engine::Prefs::FileName;
    // Looking must not create a profile where there is none.
    if (!fs::is_regular_file(file)) {
        std::cout << fmt::format("No saved progress in {}\n", folder.string());
        return 0;
    }
    auto& store = engine::Prefs::OpenProfile(folder);
    std::vector<Row> rows;
    for (const auto& key : store.Keys())
        rows.push_back(SecureData::IsEncryptedKey(key) ? SecureRow(store, key) : PlainRow(store, key));
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });

    size_t keyWidth = 3, typeWidth = 4;
    for (const auto& row : rows) {
        keyWidth = std::max(keyWidth, row.key.size());
        typeWidth = std::max(typeWidth, row.type.size());
    }
    std::cout << fmt::format("Profile {} ({} entries)\n", file.string(), rows.size());
    std::cout << fmt::format("{:<{}}  {:<{}}  {}\n", "key", keyWidth, "type", typeWidth, "value");
    for (const auto& row : rows) std::cout << fmt::format("{:<{}}  {:<{}}  {}\n", row.key, keyWidth, row.type, typeWidth, row.value);
    engine::Prefs::CloseCurrent();
    return 0;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Confirmed(const fs::path& folder) {
    std::cout << fmt::format("Move the profile folder {} aside? Nothing is deleted. [y/N] ", folder.string()) << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) answer.clear();  // no input: the safe answer
    std::cout << "\n";
    answer.erase(std::remove_if(answer.begin(), answer.end(), [](unsigned char c) { return std::isspace(c); }), answer.end());
    std::transform(answer.begin(), answer.end(), answer.begin(), [](unsigned char c) { return std::tolower(c); });
    return answer == "y" || answer == "yes";
}

int Reset(CLI::App& root, bool yes) {
    auto folder = fs::absolute(ProfileFolder(root)).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "dir/" names the same folder as "dir"
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        std::cout << fmt::format("No profile folder at {}; nothing to reset.\n", folder.string());
        return 0;
    }
    if (!fs::is_directory(folder, ec)) {
        std::cerr << fmt::format("brumalo: {} is not a folder; left as it is.\n", folder.string());
        return 1;
    }
    if (!yes && !Confirmed(folder)) {
        std::cout << "Profile left as it was.\n";
        return 1;
    }
    engine::Prefs::CloseCurrent();  // no open connection may follow the file to its new name
    auto base = folder.filename().string() + ".reset-" + Timestamp();
    auto target = folder.parent_path() / base;
    for (int n = 2; fs::exists(target, ec); ++n) target = folder.parent_path() / fmt::format("{}-{}", base, n);
    fs::rename(folder, target, ec);
    if (ec) {
        std::cerr << fmt::format("brumalo: could not move {} to {}: {}\n", folder.string(), target.string(), ec.message());
        return 1;
    }
    std::cout << fmt::format("Moved {} to {}; the next start begins a new profile.\n", folder.string(), target.string());
    return 0;
}

// Callbacks end the parse with the command's exit code; CLI11 prints nothing more for it.
void Finish(int code) {
    if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

void AddProfileCommands(CLI::App& app) {
    auto* profile = app.add_subcommand("profile", "Look at or reset the saved progress of the profile folder");
    profile->require_subcommand(1);
    profile->fallthrough();
    profile->footer("The folder is --profile DIR (before or after the subcommand), else the default profile folder.");

    auto* show = profile->add_subcommand("show", "Print every saved entry deciphered: logical key, type and value");
    show->fallthrough();
    show->callback([&app] {
        try {
            Finish(Show(app));
        } catch (const engine::PrefsError& error) {
            std::cerr << "brumalo: " << error.what() << "\n";
            Finish(1);
        }
    });

    auto* reset = profile->add_subcommand("reset", "Move the profile folder aside (renamed with a timestamp, never deleted)");
    reset->fallthrough();
    auto yes = std::make_shared<bool>(false);
    reset->add_flag("--yes,-y", *yes, "Do not ask for confirmation on standard input");
    reset->callback([&app, yes] { Finish(Reset(app, *yes)); });
}

}  // namespace frontend
