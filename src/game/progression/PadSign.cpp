/*
 * Turns the kind and target of a paid point into the icon and short name on its sign. OnEnable
 * finds the AUpgrade beside it, asks FaceOf for the face, and writes that to the label, bed and
 * title. An empty glyph is the signal to show the drawn bed, so glyph and bed stand in for each
 * other.
 */
#include "game/progression/PadSign.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/progression/ExpandArea.h"
#include "game/progression/ExpandRoom.h"
#include "game/progression/HireStaff.h"
#include "game/progression/UpgradeRoom.h"
#include "game/progression/UpgradeStaff.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(PadSign);

namespace {

constexpr const char* HotSpring = "\u2668";
constexpr const char* Person = "\u263A";
constexpr const char* House = "\u2302";
constexpr const char* Cup = "\u2615";

// Shared by hiring and upgrading points, so both show the same trade for a staff type.
std::string TradeOf(StaffType type) {
    switch (type) {
    case StaffType::Cleaner: return "Cleaner";
    case StaffType::Loader: return "Loader";
    case StaffType::Receptionist: return "Receptionist";
    case StaffType::Waiter: return "Waiter";
    case StaffType::Security: return "Guard";
    }
    // Reached only by a value that has no case above.
    return "Staff";
}

// "area_2" reads "Area 2".
std::string AreaName(const engine::SceneObject* area) {
    if (!area) return "Area";
    // This is the scene object's name, not a catalogue id, so renaming the object changes the
    // sign.
    const std::string& id = area->name;
    // Cuts at the last underscore: "east_area_12" gives "Area 12", and a name without an
    // underscore gives plain "Area".
    const size_t cut = id.rfind('_');
    return cut == std::string::npos ? "Area" : "Area " + id.substr(cut + 1);
}

}  // namespace

// Picks the face by the point's dynamic type, then by its own room, staff or area type. A new kind
// of point needs a branch here to get a name.
PadSign::Face PadSign::FaceOf(const AUpgrade& point) {
    if (auto* room = dynamic_cast<const ExpandRoom*>(&point)) {
        if (room->roomType == RoomType::Onsen) return {HotSpring, "Bath"};
        if (room->roomType == RoomType::Toilet) return {"WC", "Toilets"};
        return {"", "Room"};
    }
    if (dynamic_cast<const UpgradeRoom*>(&point)) return {"", "Room"};
    if (auto* hire = dynamic_cast<const HireStaff*>(&point)) return {Person, TradeOf(hire->staffType)};
    if (auto* raise = dynamic_cast<const UpgradeStaff*>(&point)) return {Person, TradeOf(raise->staffType)};
    if (auto* open = dynamic_cast<const ExpandArea*>(&point)) {
        switch (open->areaType) {
        case ExpandArea::AreaType::Restaurant: return {Cup, "Restaurant"};
        case ExpandArea::AreaType::Parking: return {"P", "Car park"};
        case ExpandArea::AreaType::RoomArea: return {House, AreaName(open->expandArea.Get())};
        }
    }
    // A point of no known kind gets a blank title, and its empty glyph selects the bed.
    return {"", ""};
}

void PadSign::Bind(engine::FieldBinder& b) {
    b.Field("icon", icon);
    b.Field("bed", bed);
    b.Field("title", title);
}

void PadSign::OnEnable() {
    const auto* point = GetComponent<AUpgrade>();
    if (!point) return;
    const Face face = FaceOf(*point);
    if (icon) icon->SetText(face.glyph);
    // Set both ways on each enable, so a bed left on or off earlier is corrected.
    if (bed) bed->SetActive(face.glyph.empty());
    if (title) title->SetText(face.name);
}

}  // namespace Halvane::Brumalo
