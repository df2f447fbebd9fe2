#include "tesk/ParameterBuilder.h"

#include <fmt/format.h>

namespace Tesk::Api::Analytics {

ParameterBuilder& ParameterBuilder::Add(std::string_view name, std::optional<BoxedValue> value) {
    if (name.empty() || !value || Find(name)) return *this;
    entries.emplace_back(std::string(name), std::move(*value));
    return *this;
}

const BoxedValue* ParameterBuilder::Find(std::string_view name) const {
    for (const auto& [key, value] : entries)
        if (key == name) return &value;
    return nullptr;
}

ParameterBuilder::TextEntries ParameterBuilder::BuildDictString() const {
    TextEntries texts;
    texts.reserve(entries.size());
    for (const auto& [key, value] : entries) texts.emplace_back(key, TextOf(value));
    return texts;
}

std::string ParameterBuilder::ToString() const {
    std::string text;
    for (const auto& [key, value] : entries)
        text = fmt::format("{0}({1}={2})", text.empty() ? std::string() : fmt::format("{0}, ", text), key, TextOf(value));
    return text;
}

}  // namespace Tesk::Api::Analytics
