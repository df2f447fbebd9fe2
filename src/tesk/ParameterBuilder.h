#pragma once
// The parameters of one analytics event: names in the order they were added, each with a boxed
// value. Add ignores an entry whose name is empty, whose value is absent or whose name is already
// there (the first value wins), so callers chain without checking.
//
//   auto params = ParameterBuilder::Create("placement", placement).Add("ad_platform", "admob");
//   params.ToString()   // "(placement=home), (ad_platform=admob)"
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tesk/BoxedValue.h"

namespace Tesk::Api::Analytics {

class ParameterBuilder {
public:
    using Entries = std::vector<std::pair<std::string, BoxedValue>>;
    using TextEntries = std::vector<std::pair<std::string, std::string>>;

    static ParameterBuilder Create() { return {}; }
    template <class T>
    static ParameterBuilder Create(std::string_view name, T value) {
        return ParameterBuilder().Add(name, std::move(value));
    }

    template <class T>
    ParameterBuilder& Add(std::string_view name, T value) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return *this;   // an absent text
        }
        return Add(name, std::optional<BoxedValue>(Box(std::move(value))));
    }
    ParameterBuilder& Add(std::string_view name, std::optional<BoxedValue> value);

    const Entries& BuildDictObject() const { return entries; }
    TextEntries BuildDictString() const;   // every value as its text
    std::string ToString() const;          // "(a=1), (b=x)"
    bool Empty() const { return entries.empty(); }
    const BoxedValue* Find(std::string_view name) const;

private:
    Entries entries;
};

}  // namespace Tesk::Api::Analytics
