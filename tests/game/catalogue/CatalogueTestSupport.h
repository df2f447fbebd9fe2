#pragma once
// Shared pieces of the catalogue tests: a reset fixture, a recording fake of the saved
// progress, and small catalogues built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Resources.h"
#include "game/catalogue/GameData.h"
#include "game/catalogue/CatalogueBuilders.h"

namespace CatalogueTest {

using namespace Halvane::Brumalo;

class FakeProgress : public CatalogueProgress {
public:
    uint32_t sakuraLevel = 1;
    std::vector<ExpandAreaStatus> statuses;
    std::vector<Tesk::UpgradingIndex> indexes;
    std::vector<ObjectInOnsen> onsen;
    std::vector<ObjectInToilet> toilets;

    std::vector<ExpandAreaStatus> savedStatuses;                  // one per SaveExpandAreaStatus
    std::vector<std::vector<ObjectInOnsen>> savedOnsen;           // one per SaveRemainAmounts
    std::vector<std::vector<ObjectInToilet>> savedToilets;

    uint32_t CurrentSakuraLevel() override { return sakuraLevel; }
    std::vector<ExpandAreaStatus> SavedExpandAreaStatuses() override { return statuses; }
    std::vector<Tesk::UpgradingIndex> SavedUpgradingIndexs() override { return indexes; }
    std::vector<ObjectInOnsen> SavedRemainAmountInOnsen() override { return onsen; }
    std::vector<ObjectInToilet> SavedRemainAmountInToilet() override { return toilets; }
    void SaveExpandAreaStatus(const ExpandAreaStatus& status) override { savedStatuses.push_back(status); }
    void SaveRemainAmounts(const std::vector<ObjectInOnsen>& o, const std::vector<ObjectInToilet>& t) override {
        savedOnsen.push_back(o);
        savedToilets.push_back(t);
    }
};

// A fresh engine: no catalogue loaded yet and no progress bound.
class CatalogueFixture : public TestWorld {
protected:
    // Binds a fake progress and answers it for the test to fill and inspect.
    FakeProgress& BindFake() {
        auto fake = std::make_unique<FakeProgress>();
        auto* raw = fake.get();
        GameData::BindProgress(std::move(fake));
        return *raw;
    }
};

using CatalogueBuilders::Object;

inline ExpandAreaStatus Status(uint32_t order, std::string id, uint32_t level, StatusLockArea status) {
    return {order, std::move(id), level, status};
}

inline ObjectInToilet Toilet(std::string id, int32_t a, int32_t b, int32_t c) { return {std::move(id), {a, b, c}}; }

inline std::string ShippedFile() { return engine::Resources::PathOf("GameData/GameData").string(); }

inline nlohmann::ordered_json ShippedJson() { return engine::Resources::ReadJsonFile(ShippedFile()); }

}  // namespace CatalogueTest
