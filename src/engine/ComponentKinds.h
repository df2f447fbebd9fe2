#pragma once
// Whether a component is of a kind (its class or any base of it), from a table kept per class:
// the answer for a class and a kind is worked out once, with a dynamic_cast, and read after that.
// A dynamic_cast that fails walks the class's bases comparing type names as strings, and most
// look-ups (GetComponent on an object of several components) fail for all but one of them.
//
// The table holds, per kind, where the kind's part sits in an object of the class (fixed for a
// class, virtual bases included), or that the class is not of the kind.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class ComponentClass {
public:
    static constexpr int32_t Unknown = INT32_MIN, NotOfKind = INT32_MIN + 1;

    // The record of a class; one per type_info, kept for the process (with the component registry).
    static ComponentClass& Of(const std::type_info& type);
    template <class T> static ComponentClass& Of() {
        static ComponentClass& record = Of(typeid(T));
        return record;
    }

    // The offset of kind `kind` in an object of this class, or NotOfKind; `learn` answers it once.
    template <class F> int32_t OffsetOf(size_t kind, F&& learn) {
        if (kind < offsets.size() && offsets[kind] != Unknown) return offsets[kind];
        if (kind >= offsets.size()) offsets.resize(kind + 1, Unknown);
        return offsets[kind] = learn();
    }

    // A process-wide number per kind, the same for every engine.
    template <class T> static size_t Kind() {
        static const size_t number = nextKind++;
        return number;
    }

private:
    static inline std::atomic<size_t> nextKind{0};
    std::vector<int32_t> offsets;   // by kind number
};

// The component as a T, or null: dynamic_cast<T*>(c) without comparing type names again.
template <class T> T* As(Component* c);
template <class T> const T* As(const Component* c) { return As<T>(const_cast<Component*>(c)); }

}  // namespace engine
