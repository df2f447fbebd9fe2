#pragma once
// The sign over a paid point says what it buys: an icon and a short name (a bed and "Room", the
// hot-spring mark and "Bath", "WC" and "Toilets", a face and the staff's trade, a house and the
// area, the restaurant or the car park), beside the price the point keeps up to date. Set each
// time the point shows.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class AUpgrade;

class PadSign : public engine::Component {
public:
    engine::Ref<engine::ui::Label> icon;    // a glyph, empty when the drawn bed stands for it
    engine::Ref<engine::SceneObject> bed;   // a small bed drawn of rectangles
    engine::Ref<engine::ui::Label> title;   // the short name

    struct Face {
        std::string glyph;   // empty: the bed
        std::string name;
    };
    // What a point of this kind and target shows.
    static Face FaceOf(const AUpgrade& point);

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override;
};

}  // namespace Halvane::Brumalo
