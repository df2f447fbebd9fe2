/*
 * Reduces the state of a running game to 16 hex digits, so that two runs can be compared by one
 * string. Balances, inventory, guests, money piles and the player are added in a fixed sequence,
 * and the order in which the engine lists objects counts as well.
 */
#include "frontend/headless/StateHash.h"

#include <cstdint>

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/guests/Customer.h"
#include "game/player/PlayerInputCtrl.h"

namespace frontend {

namespace {

class Fnv1a {
public:
    void Add(const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        // Ends each text with a byte that UTF-8 never contains, so "ab" then "c" hashes
        // differently from "a" then "bc".
        hash = (hash ^ 0xff) * 1099511628211ull;
    }
    std::string Hex() const { return fmt::format("{:016x}", hash); }

private:
    uint64_t hash = 14695981039346656037ull;
};

}  // namespace

std::string HashOfState() {
    using namespace Halvane::Brumalo;
    Fnv1a h;
    h.Add(fmt::format("{} {} {} {}", Tesk::UserData::CurrentCash(), Tesk::UserData::CurrentGem(), Tesk::UserData::CurrentSakura(),
                      Tesk::UserData::CurrentSakuraLevel()));
    h.Add(Tesk::UserData::Inventory().ToJson());
    auto& engine = engine::Engine::Instance();
    for (auto* guest : engine.FindObjectsOfType<Customer>()) {
        const auto p = guest->transform().position();
        // Positions are rounded to three decimals: 1.2341 and 1.2344 both count as 1.234.
        h.Add(fmt::format("{} {} {:.3f} {:.3f}", guest->gameObject().name, NameOf(guest->Doing()), p.x, p.z));
    }
    for (auto* pile : engine.FindObjectsOfType<SortMoneyInContainer>(true)) h.Add(std::to_string(pile->cashTotal));
    if (auto* player = engine.FindObjectOfType<PlayerInputCtrl>()) {
        const auto p = player->transform().position();
        h.Add(fmt::format("{:.3f} {:.3f}", p.x, p.z));
    }
    return h.Hex();
}

}  // namespace frontend
