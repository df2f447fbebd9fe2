/*
 * Turns the members of one JSON object into typed C++ values. Each Field overload asks Take for
 * its member, which also records the name as known; an absent member leaves the value as it was,
 * so defaults set beforehand survive. A present member of the wrong shape goes to Fail, which
 * throws. Finish must run after the last Field call, since it treats names not yet taken as
 * errors. Object references are only queued in refs, to be assigned later.
 */
#include "engine/FieldBinder.h"

#include <fmt/format.h>

#include "engine/JsonNumber.h"

namespace engine {

using Json = nlohmann::ordered_json;

FieldBinder::FieldBinder(const Json& json, std::string where, SceneObject* base, std::vector<PendingRef>& refs)
    : json(json), where(std::move(where)), base(base), refs(refs) {}

const Json* FieldBinder::Take(const char* name) {
    used.insert(name);
    auto it = json.find(name);
    // Null means absent. A JSON null is still a present member, so the bool, text and vector
    // readers reject it.
    return it == json.end() ? nullptr : &*it;
}

std::string FieldBinder::Where(const char* field) const { return fmt::format("{}, field '{}'", where, field); }

void FieldBinder::Fail(const char* field, const std::string& problem) const {
    throw ResourceError(fmt::format("{}: {}", Where(field), problem));
}

void FieldBinder::Finish() {
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!used.count(it.key()) && it.key() != "type") Fail(it.key().c_str(), "unknown field");
}

void FieldBinder::AddRef(const char* field, std::string path, RefSetter set) {
    // The location text is built now because the binder may be gone when the reference is
    // resolved. The setter writes through a reference to the field, which must keep its address
    // until then.
    refs.push_back({std::move(path), Where(field), base, std::move(set)});
}

void FieldBinder::Field(const char* name, bool& value) {
    if (auto* m = Take(name)) {
        if (!m->is_boolean()) Fail(name, "expected true or false");
        value = m->get<bool>();
    }
}

namespace {
template <class T>
void ReadNumber(FieldBinder& b, const Json* m, const char* name, T& value) {
    if (!m) return;
    std::string problem;
    auto number = JsonNumber<T>(*m, problem);
    // Fail does not return, so number holds a value below, and a failed read leaves the field
    // untouched.
    if (!number) b.Fail(name, problem);
    value = *number;
}

std::vector<float> Floats(FieldBinder& b, const Json* m, const char* name, size_t minCount, size_t maxCount) {
    if (!m->is_array() || m->size() < minCount || m->size() > maxCount)
        b.Fail(name, fmt::format("expected an array of {} numbers", minCount == maxCount ? std::to_string(minCount)
                                                                                         : fmt::format("{} to {}", minCount, maxCount)));
    std::vector<float> out;
    for (size_t i = 0; i < m->size(); ++i) {
        std::string problem;
        auto number = JsonNumber<float>((*m)[i], problem);
        // A number that cannot be converted is reported with its index and reason, a non-number
        // with the general text.
        if (!number) b.Fail(name, (*m)[i].is_number() ? fmt::format("[{}]: {}", i, problem) : "expected numbers");
        out.push_back(*number);
    }
    return out;
}
}  // namespace

void FieldBinder::Field(const char* name, int32_t& value) { ReadNumber(*this, Take(name), name, value); }
void FieldBinder::Field(const char* name, int64_t& value) { ReadNumber(*this, Take(name), name, value); }
void FieldBinder::Field(const char* name, uint32_t& value) { ReadNumber(*this, Take(name), name, value); }
void FieldBinder::Field(const char* name, uint64_t& value) { ReadNumber(*this, Take(name), name, value); }
void FieldBinder::Field(const char* name, float& value) { ReadNumber(*this, Take(name), name, value); }
void FieldBinder::Field(const char* name, double& value) { ReadNumber(*this, Take(name), name, value); }

void FieldBinder::Field(const char* name, std::string& value) {
    if (auto* m = Take(name)) {
        if (!m->is_string()) Fail(name, "expected a text");
        value = m->get<std::string>();
    }
}

void FieldBinder::Field(const char* name, Vector2& value) {
    if (auto* m = Take(name)) {
        auto f = Floats(*this, m, name, 2, 2);
        value = {f[0], f[1]};
    }
}

void FieldBinder::Field(const char* name, Vector3& value) {
    if (auto* m = Take(name)) {
        auto f = Floats(*this, m, name, 3, 3);
        value = {f[0], f[1], f[2]};
    }
}

void FieldBinder::Field(const char* name, Quaternion& value) {
    if (auto* m = Take(name)) {
        auto f = Floats(*this, m, name, 3, 3);
        // The three numbers are angles, so a four-number quaternion is rejected by the count check
        // above.
        value = Quaternion::Euler(f[0], f[1], f[2]);
    }
}

void FieldBinder::Field(const char* name, Color& value) {
    auto* m = Take(name);
    if (!m) return;
    if (m->is_string()) {
        auto text = m->get<std::string>();
        auto hex = [&](size_t at) {
            try {
                return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f;
            } catch (...) {
                Fail(name, "expected a colour like \"#rrggbb\"");
            }
        };
        if (text.size() != 7 && text.size() != 9) Fail(name, "expected a colour like \"#rrggbb\"");
        if (text[0] != '#') Fail(name, "expected a colour like \"#rrggbb\"");
        // Both digits of each pair exist once the length has passed: "#ff8000" gives 255/255 = 1,
        // 128/255 = about 0.5, 0, and alpha 1 because there is no fourth pair.
        value = {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    auto f = Floats(*this, m, name, 3, 4);
    value = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace engine
