/*
 * Keeps the saved record of cash not yet picked up in step with the running game. The saved record
 * is read once, on first use, and stays as the base; started piles are read live, and new floor
 * cash is counted beside it. Changes end in Save, which builds the whole record anew and writes it
 * only if its text differs.
 */
#include "game/cash/LyingCash.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/UserData.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/cash/SortMoneyInContainer.h"

namespace Halvane::Brumalo {
namespace {

// One run's view: what was saved when it began, and what lies about now.
struct Lying {
    bool loaded = false;
    Tesk::UserData::CashLying saved;
    std::vector<std::pair<std::string, engine::Ref<SortMoneyInContainer>>> piles;   // started, by path
    uint64_t floor = 0;
    bool floorTaken = false;
    std::string written;   // the text last saved, so an unchanged total writes nothing
};

Lying& State() {
    auto& lying = engine::Engine::Instance().slots().Get<Lying>();
    if (!lying.loaded) {
        lying.saved = Tesk::UserData::SavedCashLying();
        lying.written = lying.saved == Tesk::UserData::CashLying{} ? "" : Tesk::UserData::CashLyingText(lying.saved);
        lying.loaded = true;
    }
    return lying;
}

// The names from the root down, joined by "/", are the key of a pile's saved total, so renaming or
// moving a pile in the scene loses the total saved under the old path.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name;
    for (const engine::Transform* p = object.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

}  // namespace

void LyingCash::PileStarted(SortMoneyInContainer& pile) {
    auto& lying = State();
    auto path = PathOf(pile.gameObject());
    if (auto found = lying.saved.piles.find(path); found != lying.saved.piles.end()) pile.AddCash(found->second);
    lying.piles.emplace_back(std::move(path), engine::Ref<SortMoneyInContainer>(&pile));
}

void LyingCash::FloorOnto(SortMoneyInContainer& pile) {
    auto& lying = State();
    if (lying.floorTaken) return;
    // Set before Save, so that the old floor cash isn't counted both on the pile and on the floor.
    // With 30 saved and 20 dropped since, Save wrote 50; now the pile gains 30 and the floor keeps
    // 20. Save sees that gain only if the pile has been through PileStarted.
    lying.floorTaken = true;
    pile.AddCash(lying.saved.floor);
    Save();
}

void LyingCash::Dropped(uint64_t value) {
    State().floor += value;
    Save();
}

void LyingCash::Lifted(uint64_t value) {
    auto& lying = State();
    // Taking at most what is there keeps the unsigned total from wrapping.
    lying.floor -= std::min(lying.floor, value);
    Save();
}

void LyingCash::Save() {
    auto& lying = State();
    Tesk::UserData::CashLying now;
    now.piles = lying.saved.piles;   // piles not started yet keep what they had
    for (const auto& [path, pile] : lying.piles)
        if (pile) now.piles[path] = pile->cashTotal;
    // Emptied piles are dropped, so that a record with nothing lying about equals a default one
    // and gets the empty text.
    std::erase_if(now.piles, [](const auto& entry) { return entry.second == 0; });
    now.floor = lying.floor + (lying.floorTaken ? 0 : lying.saved.floor);
    auto text = now == Tesk::UserData::CashLying{} ? "" : Tesk::UserData::CashLyingText(now);
    if (text == lying.written) return;
    Tesk::UserData::SetCashLying(now);
    lying.written = std::move(text);
}

}  // namespace Halvane::Brumalo
