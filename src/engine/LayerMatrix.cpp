/*
 * Keeps a symmetric table of bit rows that says which layers meet, and fills it from JSON. Parsing
 * starts from the default table, where all pairs meet, and reads the names before the pairs listed
 * as apart, because those pairs are looked up by name. A malformed entry throws before a matrix is
 * returned, so the caller gets a whole table or none.
 */
#include "engine/LayerMatrix.h"

#include <fmt/format.h>

#include "engine/Resources.h"

namespace engine {

LayerMatrix::LayerMatrix() : names{"Default"} { rows.fill(~0u); }

// Writes both rows so that Meets(a, b) and Meets(b, a) agree. An index out of range is ignored
// here, not clamped to 0 as in Meets, or a bad index would change layer 0.
void LayerMatrix::SetMeets(int a, int b, bool meet) {
    if (a < 0 || a >= Count || b < 0 || b >= Count) return;
    if (meet) {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

int LayerMatrix::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

LayerMatrix LayerMatrix::Parse(const nlohmann::ordered_json& doc, const std::string& file) {
    auto fail = [&](const std::string& problem) { throw ResourceError(fmt::format("{}: {}", file, problem)); };
    if (!doc.is_object()) fail("expected an object with 'layers' and 'apart'");
    for (auto& [key, _] : doc.items())
        if (key != "layers" && key != "apart") fail(fmt::format("unknown field '{}'", key));
    LayerMatrix matrix;
    auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array() || layers->empty() || layers->size() > Count)
        fail(fmt::format("field 'layers': expected a list of 1 to {} names", Count));
    // The constructor put "Default" in the list; it must go, or the file's first name would become
    // layer 1.
    matrix.names.clear();
    for (auto& name : *layers) {
        if (!name.is_string() || name.get<std::string>().empty())
            fail(fmt::format("field 'layers': entry {} is not a name", matrix.names.size()));
        if (matrix.IndexOf(name.get<std::string>()) >= 0)
            fail(fmt::format("field 'layers': '{}' is named twice", name.get<std::string>()));
        matrix.names.push_back(name.get<std::string>());
    }
    auto apart = doc.find("apart");
    if (apart == doc.end()) return matrix;
    if (!apart->is_array()) fail("field 'apart': expected a list");
    for (size_t i = 0; i < apart->size(); ++i) {
        const auto& entry = (*apart)[i];
        auto between = entry.is_object() ? entry.find("between") : entry.end();
        if (!entry.is_object() || between == entry.end() || !between->is_array() || between->size() != 2)
            fail(fmt::format("field 'apart[{}]': expected {{\"between\": [layer, layer], \"why\": text}}", i));
        int index[2];
        for (int k = 0; k < 2; ++k) {
            const auto& name = (*between)[k];
            index[k] = name.is_string() ? matrix.IndexOf(name.get<std::string>()) : -1;
            if (index[k] < 0) fail(fmt::format("field 'apart[{}].between': '{}' is not a layer", i, name.dump()));
        }
        // A layer may be paired with itself: with Guest as layer 1, this clears bit 1 of row 1, so
        // guests no longer meet each other.
        matrix.SetMeets(index[0], index[1], false);
    }
    return matrix;
}

LayerMatrix LayerMatrix::Project() {
    auto doc = Resources::LoadJson(ProjectFile);
    if (!doc) return {};
    return Parse(*doc, Resources::PathOf(ProjectFile).string());
}

}  // namespace engine
