#pragma once
// Headless fixture for upgrade points and their flow: a file-backed profile (so a test can restart
// the game as a new process would), a small priced catalogue in code, and a small inn built from
// scene-file JSON: region 1 (three bedrooms, bath, toilets, cleaner) with its controller and
// points, region 2 behind an area point, the booster stand-in, the reception and the sakura award
// receiver. Points are paid through the payer's contract (StartUpgrade, OnUpgrading, EndUpgrade);
// a paid room or staff upgrade then gets its look chosen as the panel's card would (ChooseLook).
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TempFolder.h"
#include "game/catalogue/CatalogueBuilders.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/progression/AChoosingUpgrade.h"
#include "game/progression/AUpgrade.h"
#include "game/progression/UpgradeCtrl.h"
#include "tesk/EventDispatcher.h"

namespace UpgradeTesting {

using namespace Halvane::Brumalo;
using CatalogueBuilders::Object;
using Json = nlohmann::ordered_json;
using Tesk::UserData;

// Returns a new catalogue on each call, so unlocked flags or edits that a test made on the
// previous instance are gone after the next OpenProfile.
inline std::unique_ptr<GameData> UpgradeCatalogue() {
    auto data = std::make_unique<GameData>();
    // The number list holds one price per level, level 1 first. The cleaner's {250, 600, 1200}
    // goes with its hire point and its level 2 and level 3 points. area_1 and room_1_1 start at 0
    // because they are also in defaultUnlocked and are not sold at level 1.
    data->objectsData = {
        Object("area_1", ObjectType::Area, {0}),         Object("room_1_1", ObjectType::Room, {0, 120, 400}),
        Object("room_1_2", ObjectType::Room, {1000, 500}), Object("room_1_3", ObjectType::Room, {200, 300}),
        Object("onsen_1", ObjectType::Onsen, {300}),     Object("toilet_1", ObjectType::Toilet, {150}),
        Object("cleaner_1", ObjectType::Cleaner, {250, 600, 1200}),
        Object("area_2", ObjectType::Area, {1200}),      Object("room_2_1", ObjectType::Room, {250}),
    };
    data->defaultUnlocked = {{"area_1", ObjectType::Area, 1, 1}, {"room_1_1", ObjectType::Room, 1, 1}};
    data->levelSakuraRate = {{1, 0, 0}, {2, 5, 100}, {3, 15, 200}, {4, 30, 300}};
    data->upgradingIndex = {{1, -1}, {2, -1}};
    data->remainAmountInToilet = {{"toilet_1", {3, 3, 3}}};
    data->remainAmountInOnsen = {{"onsen_1", 6}};
    return data;
}

// A point object: a box volume, the kind with its fields, a price label and its fill.
inline Json PointJson(const std::string& path, const std::string& kind, Json fields, bool withLevel = false) {
    // A path without a slash works too: rfind gives npos, npos + 1 wraps to 0, and the whole path
    // becomes the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    fields["type"] = kind;
    // These references are full paths, not relative ones, so the caller must place the returned
    // object in the tree exactly where `path` says, or the label and the fill are not found under
    // it.
    fields["remainMoneyText"] = path + "/Price";
    fields["paidFill"] = path + "/Fill";
    // Json::array is spelled out because nlohmann reads a brace list made up of string-and-value
    // pairs as an object, not as a list.
    Json children = Json::array({Json{{"name", "Price"}, {"components", Json::array({Json{{"type", "Label"}}})}},
                                 Json{{"name", "Fill"}, {"components", Json::array({Json{{"type", "Image"}, {"imageType", "filled"}}})}}});
    // The level label is asked for by the points that carry nextLv, the room and staff upgrades;
    // the others have no lvText field at all.
    if (withLevel) {
        fields["lvText"] = path + "/Level";
        children.push_back(Json{{"name", "Level"}, {"components", Json::array({Json{{"type", "Label"}}})}});
    }
    // With its centre at height 1 and a size of 2, the box spans heights 0 to 2, so it stands on
    // the ground at the object's position.
    Json box = {{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 1, 0}}, {"size", {2, 2, 2}}};
    // A point starts hidden. Pay refuses one that is not active in the hierarchy, so something in
    // the running game has to show it first.
    return Json{{"name", name}, {"active", false}, {"components", Json::array({box, fields})}, {"children", children}};
}

// The id is usually a catalogue object, as in room_1_2 at level 1, but the inn also passes
// "sakura" with level 3, which has no catalogue entry.
inline Json Condition(const std::string& id, uint32_t level) { return Json{{"id", id}, {"level", level}}; }

inline Json InnJson() {
    const std::string a1 = "Areas/area_1", c1 = a1 + "/UpgradeCtrl", a2 = "Areas/area_2", c2 = a2 + "/UpgradeCtrl";
    // Info carries only an id and a type here; the level is left out, so the scene itself does not
    // say what the player owns.
    auto room = [](const std::string& area, const std::string& id) {
        return Json{{"name", id}, {"active", false},
                    {"components", Json::array({Json{{"type", "Room"}, {"Info", {{"id", id}, {"type", 0}}}, {"area", area}}})}};
    };
    // objectType and the roomType or staffType of the points are separate numberings and must not
    // be mixed: the onsen is 4 in its Info but 2 in its point, the toilet 8 and 1, the cleaner 1
    // and 0.
    auto facility = [](const std::string& id, const std::string& type, int objectType) {
        return Json{{"name", id}, {"active", false},
                    {"components", Json::array({Json{{"type", type}, {"Info", {{"id", id}, {"type", objectType}}}}})}};
    };
    // The controller's two order lists further down name these points by path, so a point added
    // here has to be listed there as well. By the catalogue, the room list costs 1000 (Room2), 120
    // (Room1Lv2), 200 (Room3) and 500 (Room2Lv2), in that order.
    Json regionOnePoints = Json::array({
        PointJson(c1 + "/Room2", "ExpandRoom", {{"upgradeCtrl", c1}, {"room", a1 + "/room_1_2"}, {"roomType", 0}}),
        PointJson(c1 + "/Room1Lv2", "UpgradeRoom", {{"upgradeCtrl", c1}, {"room", a1 + "/room_1_1"}, {"nextLv", 2}}, true),
        PointJson(c1 + "/Room3", "ExpandRoom", {{"upgradeCtrl", c1}, {"room", a1 + "/room_1_3"}, {"roomType", 0}}),
        PointJson(c1 + "/Room2Lv2", "UpgradeRoom", {{"upgradeCtrl", c1}, {"room", a1 + "/room_1_2"}, {"nextLv", 2}}, true),
        PointJson(c1 + "/Toilet", "ExpandRoom",
                  {{"upgradeCtrl", c1}, {"room", a1 + "/toilet_1"}, {"roomType", 1}, {"conditions", {Condition("room_1_2", 1)}}}),
        PointJson(c1 + "/Bath", "ExpandRoom",
                  {{"upgradeCtrl", c1}, {"room", a1 + "/onsen_1"}, {"roomType", 2}, {"conditions", {Condition("sakura", 3)}}}),
        PointJson(c1 + "/Cleaner", "HireStaff", {{"upgradeCtrl", c1}, {"staff", a1 + "/cleaner_1"}, {"staffType", 0}}),
        PointJson(c1 + "/Cleaner2", "UpgradeStaff", {{"upgradeCtrl", c1}, {"staffType", 0}, {"nextLv", 2}}, true),
        PointJson(c1 + "/Cleaner3", "UpgradeStaff", {{"upgradeCtrl", c1}, {"staffType", 0}, {"nextLv", 3}}, true),
        Json{{"name", "Hint"}, {"active", false}},
    });
    Json regionOne = {
        {"name", "area_1"}, {"active", false},
        {"components", Json::array({Json{{"type", "Area"}, {"rooms", {a1 + "/room_1_1", a1 + "/room_1_2", a1 + "/room_1_3"}},
                                         {"onsen", a1 + "/onsen_1"}, {"wc", a1 + "/toilet_1"}, {"cleaner", a1 + "/cleaner_1"},
                                         {"upgradeCtrl", c1}, {"region", 1}, {"nearestToFurthestRegion", {2}},
                                         {"Info", {{"id", "area_1"}, {"type", 5}}}}})},
        {"children", Json::array({room(a1, "room_1_1"), room(a1, "room_1_2"), room(a1, "room_1_3"),
                                  facility("onsen_1", "Onsen", 4), facility("toilet_1", "WC", 8),
                                  facility("cleaner_1", "Cleaner", 1),
                                  Json{{"name", "UpgradeCtrl"},
                                       {"components", Json::array({Json{{"type", "UpgradeCtrl"}, {"enabled", false}, {"region", 1},
                                                                        {"upgradeRoomOrder", {c1 + "/Room2", c1 + "/Room1Lv2", c1 + "/Room3", c1 + "/Room2Lv2"}},
                                                                        {"upgradeOtherOrder", {c1 + "/Toilet", c1 + "/Bath", c1 + "/Cleaner", c1 + "/Cleaner2", c1 + "/Cleaner3"}},
                                                                        {"instruction", c1 + "/Hint"}}})},
                                       {"children", regionOnePoints}}})}};
    // Region 2 is kept to one room and one point, with no bath, toilet or cleaner. Its parent area
    // is inactive, so its point cannot be shown before the area is.
    Json regionTwo = {
        {"name", "area_2"}, {"active", false},
        {"components", Json::array({Json{{"type", "Area"}, {"rooms", {a2 + "/room_2_1"}}, {"upgradeCtrl", c2}, {"region", 2},
                                         {"nearestToFurthestRegion", {1}}, {"Info", {{"id", "area_2"}, {"type", 5}}}}})},
        {"children", Json::array({room(a2, "room_2_1"),
                                  Json{{"name", "UpgradeCtrl"},
                                       {"components", Json::array({Json{{"type", "UpgradeCtrl"}, {"enabled", false}, {"region", 2},
                                                                        {"upgradeRoomOrder", {c2 + "/Room1"}}}})},
                                       {"children", Json::array({PointJson(c2 + "/Room1", "ExpandRoom",
                                                                           {{"upgradeCtrl", c2}, {"room", a2 + "/room_2_1"}})})}}})}};
    // The root UpgradeCtrl has no region and holds just the point for area_2, priced 1200 and
    // waiting on sakura 3. Lock2 has no "active": false, unlike the areas it stands beside.
    return Json{{"objects", Json::array({
        Json{{"name", "MapCtrl"}, {"components", Json::array({Json{{"type", "MapCtrl"}, {"areas", {a1, a2}}, {"upgradeCtrl", "UpgradeCtrl"},
                                                                   {"boosterCtrl", "BoosterCtrl"}, {"reception", "Reception"}}})}},
        Json{{"name", "UpgradeCtrl"},
             {"components", Json::array({Json{{"type", "UpgradeCtrl"}, {"enabled", false}, {"upgradeOtherOrder", {"UpgradeCtrl/Area2"}}}})},
             {"children", Json::array({PointJson("UpgradeCtrl/Area2", "ExpandArea",
                                                 {{"upgradeCtrl", "UpgradeCtrl"}, {"expandArea", a2}, {"lockCanvas", "Lock2"},
                                                  {"conditions", {Condition("sakura", 3)}}})})}},
        Json{{"name", "Lock2"}},
        Json{{"name", "BoosterCtrl"}, {"components", Json::array({Json{{"type", "BoosterCtrl"}}})}},
        Json{{"name", "Reception"}, {"components", Json::array({Json{{"type", "Reception"}}})}},
        Json{{"name", "SakuraRewardManager"}, {"components", Json::array({Json{{"type", "SakuraRewardManager"}}})}},
        Json{{"name", "Areas"}, {"children", Json::array({regionOne, regionTwo})}},
    })}};
}

// The object at `path` ("a/b/c") of a scene document; throws when there is none.
inline Json& ObjectAt(Json& doc, const std::string& path) {
    Json* list = &doc.at("objects");
    Json* found = nullptr;
    size_t from = 0;
    // For "a/b" (size 3) the first pass reads "a" and sets from to 2; the second finds no slash,
    // reads "b" up to 3 and sets from to 4, which ends the loop. Because of <=, a trailing slash
    // looks for an object with an empty name and throws.
    while (from <= path.size()) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        found = nullptr;
        // There is no break, so among siblings of the same name the last one is returned.
        for (auto& object : *list)
            if (object.at("name") == name) found = &object;
        if (!found) throw std::runtime_error("no object " + path);
        from = to + 1;
        // Steps down only if some path is left. A parent without "children" makes at() throw
        // nlohmann's own out_of_range instead of the runtime_error above.
        if (from <= path.size()) list = &found->at("children");
    }
    return *found;
}

// The first component of `type` on the object at `path`.
inline Json& ComponentAt(Json& doc, const std::string& path, const std::string& type) {
    // An object without a "components" entry, such as Lock2 or Areas, already throws in at(). The
    // returned reference points into doc, so it holds only until the list around it is changed.
    for (auto& component : ObjectAt(doc, path).at("components"))
        if (component.at("type") == type) return component;
    throw std::runtime_error("no " + type + " on " + path);
}

class UpgradeWorld : public TestWorld {
protected:
    // No scene is built here, which leaves a test room to call EndTutorial, SaveRoomIndex or Own
    // before Start.
    void SetUp() override { NewPlayer(); }
    // GameData is reached through a static instance, so the binding made in OpenProfile would
    // otherwise outlast the test.
    void TearDown() override { GameData::BindProgress(nullptr); }

    // A fresh engine and a new player's profile: a first install owns the defaults and 50 cash.
    void NewPlayer() {
        RestartEngine();
        // Assigning the new folder destroys the previous TempFolder, which is why the engine is
        // restarted first.
        folder = std::make_unique<TempFolder>();
        OpenProfile();
        // The result is dropped on purpose: this first read of the empty profile is what gives the
        // player the defaults.
        UserData::Inventory();
    }

    // The order matters: progress is bound last, when the profile and the new catalogue are both
    // in place. NewPlayer and Restart share this step and differ in whether the folder is new.
    void OpenProfile() {
        engine::Prefs::OpenProfile(folder->Path());
        GameData::SetInstance(UpgradeCatalogue());
        Tesk::UserDataProgress::Bind();
    }
    // Builds the inn (after `edit` changed its JSON) and runs its first frame; with `play`, play
    // begins as the home screen would start it.
    void Start(bool play = true, const std::function<void(Json&)>& edit = {}) {
        // The JSON is built anew on each call, so an edit affects this scene alone. Restart passes
        // none, and the inn it builds is the plain one again.
        Json inn = InnJson();
        if (edit) edit(inn);
        engine::SceneFile::Build(SceneNow(), inn, "Inn.json");
        Frames(1);
        if (play) Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
        Frames(1);
    }
    // Stops the game as a process that ends would, then starts it again from the same profile.
    void Restart(bool play = true) {
        GameData::BindProgress(nullptr);
        RestartEngine();
        OpenProfile();
        Start(play);
    }
    // A saved game past the opening tutorial, as the next start will read it.
    static void EndTutorial() {
        auto inventory = UserData::Inventory();
        inventory.SetEndTutorial();
    }
    // This and Own write straight to the inventory, past the points and the controller, so a scene
    // that is already running is not told of the change.
    static void SaveRoomIndex(uint32_t region, int32_t index) { UserData::Inventory().SaveRoomIndex(region, index); }
    static void Own(const Tesk::ObjectData& item) { UserData::Inventory().SaveItem(item, true); }

    engine::SceneObject* Object(const std::string& path) { return SceneNow().Find(path); }
    // A path that leads nowhere gives false, the same answer as for a hidden object.
    bool Shown(const std::string& path) {
        auto* o = Object(path);
        return o && o->activeInHierarchy();
    }
    template <class T = AUpgrade>
    T* Point(const std::string& path) {
        auto* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    UpgradeCtrl* RegionOne() { return Object("Areas/area_1/UpgradeCtrl")->GetComponent<UpgradeCtrl>(); }
    static std::string Label(AUpgrade* point) { return point && point->remainMoneyText ? point->remainMoneyText->text : "?"; }

    // Feeds `amount` into a shown point in one payment, as the payer would, and lets a frame pass.
    void Pay(AUpgrade* point, uint64_t amount) {
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(point->gameObject().activeInHierarchy()) << point->name() << " is not shown";
        point->StartUpgrade();
        point->OnUpgrading(amount);
        point->EndUpgrade();
        Frames(1);
        // A paid room or staff upgrade waits for its look: the player takes the first.
        if (auto* choosing = dynamic_cast<AChoosingUpgrade*>(point); choosing && choosing->isChoosing) ChooseLook(1);
    }
    // The player picks look `option` on the look-choice panel (its card sends this).
    void ChooseLook(uint32_t option) {
        Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnChosenVisualOption{option});
        Frames(2);
    }
    void PayInFull(const std::string& path) {
        auto* point = Point(path);
        ASSERT_NE(point, nullptr) << path;
        Pay(point, point->MoneyRemaining());
    }
    static void RoomReady() { Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::CanUseEvent{}); }
    static Tesk::Inventory Saved() { return UserData::Inventory(); }
    static int32_t SavedPosition(uint32_t region) {
        for (const auto& index : Saved().upgradingIndexs)
            if (index.region == region) return index.roomIndex;
        return UpgradeCtrl::NotBegun - 1;
    }

    // What is owed on (id, lv), or nothing.
    static std::optional<uint64_t> Owed(const std::string& id, uint32_t lv) {
        // Nothing means there is no record for this id and level, which differs from a record with
        // 0 left to pay.
        for (const auto& owed : Saved().upgradingObjects)
            if (owed.id == id && owed.lv == lv) return owed.remainCost;
        return std::nullopt;
    }

    // Has to outlive the open profile. Restart leaves it alone, and NewPlayer replaces it.
    std::unique_ptr<TempFolder> folder;
};

}  // namespace UpgradeTesting
