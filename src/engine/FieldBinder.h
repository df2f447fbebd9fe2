#pragma once
// Binds a component's fields to its scene-file JSON, once per type (Component::Bind). Reading is
// strict: a wrong type or an unknown member raises ResourceError naming file, object and field.
// Ref<T> fields hold an object path, resolved after the whole tree is built.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/PhysicsField.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace engine {

class SceneObject;
class Transform;

// Where a field's reference points once resolved; returns an error text or "".
using RefSetter = std::function<std::string(SceneObject* target)>;

struct PendingRef {
    std::string path;          // as written
    std::string where;         // "file: object 'a/b', component 'T', field 'f'"
    SceneObject* base;         // root that relative paths start from (null: the scene's roots)
    RefSetter set;
};

class FieldBinder {
public:
    FieldBinder(const nlohmann::ordered_json& json, std::string where, SceneObject* base,
                std::vector<PendingRef>& refs);

    void Field(const char* name, bool& value);
    void Field(const char* name, int32_t& value);
    void Field(const char* name, int64_t& value);
    void Field(const char* name, uint32_t& value);
    void Field(const char* name, uint64_t& value);
    void Field(const char* name, float& value);
    void Field(const char* name, double& value);
    void Field(const char* name, std::string& value);
    void Field(const char* name, Vector2& value);
    void Field(const char* name, Vector3& value);
    void Field(const char* name, Quaternion& value);   // Euler degrees [x, y, z]
    void Field(const char* name, Color& value);        // [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"

    template <class T> void Field(const char* name, PhysicsField<T>& value) {
        T raw = value;
        Field(name, raw);
        value = raw;
    }

    template <class E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& value) {
        int64_t raw = static_cast<int64_t>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }

    template <class T>
    void Field(const char* name, Ref<T>& value) {
        const auto* member = Take(name);
        if (!member || member->is_null()) return;
        if (!member->is_string()) Fail(name, "expected an object path");
        AddRef(name, member->template get<std::string>(), [&value](SceneObject* target) { return Assign(value, target); });
    }

    // Plain records with their own Bind(FieldBinder&).
    template <class T>
        requires requires(T& t, FieldBinder& b) { t.Bind(b); }
    void Field(const char* name, T& value) {
        const auto* member = Take(name);
        if (!member) return;
        if (!member->is_object()) Fail(name, "expected an object");
        FieldBinder inner(*member, Where(name), base, refs);
        value.Bind(inner);
        inner.Finish();
    }

    template <class T>
    void Field(const char* name, std::vector<T>& values) {
        const auto* member = Take(name);
        if (!member) return;
        if (!member->is_array()) Fail(name, "expected an array");
        values.clear();
        values.resize(member->size());
        for (size_t i = 0; i < member->size(); ++i) {
            nlohmann::ordered_json wrapper = {{"item", (*member)[i]}};
            FieldBinder inner(wrapper, Where(name) + "[" + std::to_string(i) + "]", base, refs);
            inner.Field("item", values[i]);
        }
    }

    // Raises ResourceError for members that no Field call took.
    void Finish();
    [[noreturn]] void Fail(const char* field, const std::string& problem) const;
    const nlohmann::ordered_json& Source() const { return json; }

private:
    const nlohmann::ordered_json* Take(const char* name);
    std::string Where(const char* field) const;
    void AddRef(const char* field, std::string path, RefSetter set);

    template <class T>
    static std::string Assign(Ref<T>& ref, SceneObject* target);

    const nlohmann::ordered_json& json;
    std::string where;
    SceneObject* base;
    std::vector<PendingRef>& refs;
    std::set<std::string> used;
    // Refs to vector elements must not move: vectors are sized before their refs are recorded.
};

}  // namespace engine

#include "engine/SceneObject.h"
#include "engine/TypeName.h"

namespace engine {

template <class T>
std::string FieldBinder::Assign(Ref<T>& ref, SceneObject* target) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = Ref<T>(target);
    } else if constexpr (std::is_same_v<T, Transform>) {
        ref = Ref<T>(&target->transform());
    } else {
        T* found = target->GetComponent<T>();
        if (!found) return "'" + target->name + "' has no " + ShortTypeName<T>();
        ref = Ref<T>(found);
    }
    return "";
}

}  // namespace engine
