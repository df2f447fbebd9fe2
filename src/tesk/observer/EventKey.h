#pragma once
// How the event tables hash, compare and name their keys: event types and integer ids.
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/TypeName.h"

namespace Tesk::Observer {

template <class TKey>
struct EventKey;

template <>
struct EventKey<int32_t> {
    using Hash = std::hash<int32_t>;
    using Equal = std::equal_to<int32_t>;
    static std::string Describe(int32_t key) { return std::to_string(key); }
    static std::string TypeName(int32_t) { return "Int32"; }
};

// Event types, compared as types (not by the address of their type_info).
template <>
struct EventKey<const std::type_info*> {
    struct Hash {
        size_t operator()(const std::type_info* key) const { return key ? std::type_index(*key).hash_code() : 0; }
    };
    struct Equal {
        bool operator()(const std::type_info* a, const std::type_info* b) const {
            return a == b || (a && b && *a == *b);
        }
    };
    static std::string Describe(const std::type_info* key) { return key ? engine::ShortTypeName(*key) : "null"; }
    static std::string TypeName(const std::type_info* key) { return key ? engine::ShortTypeName(*key) : "Type"; }
};

}  // namespace Tesk::Observer
