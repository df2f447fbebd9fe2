#pragma once
// A keyed list: authored records in order, and a map from key to record built on first need.
#include <optional>
#include <unordered_map>
#include <vector>

namespace Halvane::Brumalo {

template <class Key, class Record>
class BaseData {
public:
    virtual ~BaseData() = default;

    std::vector<Record> data;               // authored
    std::unordered_map<Key, Record> map;    // built at run time

    // The record under the key, rebuilding the map first when it is empty or lacks the key;
    // none when the authored list does not hold it either.
    std::optional<Record> GetData(const Key& key) {
        if (map.empty() || !map.contains(key)) Init();
        auto it = map.find(key);
        if (it == map.end()) return std::nullopt;
        return it->second;
    }
    const std::vector<Record>& AllData() const { return data; }

    // The first record with a key wins.
    void Init() {
        map.clear();
        for (const auto& record : data) map.try_emplace(KeyOf(record), record);
    }

protected:
    virtual Key KeyOf(const Record& record) const = 0;
};

}  // namespace Halvane::Brumalo
