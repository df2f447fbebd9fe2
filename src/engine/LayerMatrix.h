#pragma once
// Which layers' volumes meet: a pair of volumes is formed only when the layers of their objects
// meet, so that contacts no behaviour reads cost nothing. Authored in the project's
// data/resources/Physics/Layers.json:
//   {"layers": ["Default", "Guest"],                  // layer numbers 0, 1, ... by name
//    "apart": [{"between": ["Guest", "Guest"], "why": "..."}]}
// Without that file every layer meets every layer. A layer outside 0..31 counts as layer 0.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class LayerMatrix {
public:
    static constexpr int Count = 32;
    static constexpr const char* ProjectFile = "Physics/Layers";   // under data/resources

    LayerMatrix();   // one layer, "Default", and every layer meets every other

    static int Clamp(int layer) { return layer < 0 || layer >= Count ? 0 : layer; }
    bool Meets(int a, int b) const { return (rows[Clamp(a)] >> Clamp(b)) & 1u; }
    uint32_t Row(int layer) const { return rows[Clamp(layer)]; }   // bit b: meets layer b
    void SetMeets(int a, int b, bool meet);
    int IndexOf(std::string_view name) const;   // -1 for a name not in the list
    const std::vector<std::string>& Names() const { return names; }

    // Reads a layers document; ResourceError names the file and the field at fault.
    static LayerMatrix Parse(const nlohmann::ordered_json& doc, const std::string& file);
    // The project's matrix, or the default one when the project has no layers file.
    static LayerMatrix Project();

private:
    std::array<uint32_t, Count> rows;
    std::vector<std::string> names;
};

}  // namespace engine
