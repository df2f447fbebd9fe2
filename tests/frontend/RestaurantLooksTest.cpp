// What the restaurant shows in the desktop view, from the inn's overview camera: the dishes a
// waiter carries stacked in front of it, and a table's order bubble with a line per kind still
// wanted, its icon and its count, each large enough to read at a glance.
#include <string>

#include "LooksTestWorld.h"
#include "engine/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/staff/Waiter.h"
#include "game/facilities/ShokuTable.h"

using engine::Vector3;
using Halvane::Brumalo::RefillObjectType;
using Halvane::Brumalo::ShokuTable;
using Halvane::Brumalo::Waiter;
using Looks::ColorOf;

namespace {

class RestaurantLooks : public Looks::LooksWorld {
protected:
    void SetUp() override {
        LooksWorld::SetUp();
        auto* t = engine::SceneFile::InstantiateTemplate("Templates/Table", nullptr, {1.8f, 0, 1}, engine::Quaternion::Identity());
        auto* w = engine::SceneFile::InstantiateTemplate("Templates/Waiter", nullptr, {-1.8f, 0, 0}, engine::Quaternion::Identity());
        ASSERT_TRUE(t && w);
        table = t->GetComponent<ShokuTable>();
        waiter = w->GetComponent<Waiter>();
        Frames(1);
    }
    // A dish on the waiter's stack, where a carried one sits.
    engine::SceneObject* Carry(const char* itemTemplate, int order) {
        auto& stack = *waiter->transform().Find("Stack");
        return engine::SceneFile::InstantiateTemplate(itemTemplate, &stack, stack.TransformPoint({0, 0.25f * order, 0}),
                                                      engine::Quaternion::Euler(0, 90, 0));
    }
    int Pixels(engine::Color colour, const std::string& shot) { return LooksWorld::Pixels(colour, "restaurant-" + shot); }
    ShokuTable* table = nullptr;
    Waiter* waiter = nullptr;
};

TEST_F(RestaurantLooks, WhatAWaiterCarriesAndATablesOrderStandOutFromTheOverview) {
    constexpr int Clear = 40, Small = 15;
    auto* vegetable = Carry("Templates/Vegetable", 0);
    Carry("Templates/Vegetable", 1);
    auto* meat = Carry("Templates/Meat", 2);
    const engine::Color vegetableColour = ColorOf(*vegetable), meatColour = ColorOf(*meat);
    EXPECT_GT(Pixels(vegetableColour, "carried-vegetables"), Small * 2);
    EXPECT_GT(Pixels(meatColour, "carried-meat"), Small);

    waiter->gameObject().SetActive(false);
    // Against the table as it stands without an order (its cushion is near the meat's colour).
    const engine::Color bubble = table->orderCanvas->GetComponent<engine::ui::Image>()->color;
    const engine::Color text = table->vegetableAmountTxt->color;
    EXPECT_EQ(Pixels(bubble, "no-order"), 0);
    const int textBefore = Pixels(text, "no-order-text");
    const int vegetableBefore = Pixels(vegetableColour, "no-order-vegetable");
    const int meatBefore = Pixels(meatColour, "no-order-meat");
    table->AddOrder(2, 1);
    EXPECT_EQ(table->vegetableAmountTxt->text, "x2");
    EXPECT_GT(Pixels(bubble, "order"), Clear * 10);
    EXPECT_GT(Pixels(vegetableColour, "order-vegetable-icon"), vegetableBefore + Clear * 2);
    EXPECT_GT(Pixels(meatColour, "order-meat-icon"), meatBefore + Clear * 2);
    EXPECT_GT(Pixels(text, "order-counts"), textBefore + Small * 2) << "the counts can be read";

    table->Fill(RefillObjectType::Meat, nullptr);
    EXPECT_LT(Pixels(meatColour, "order-meat-served"), meatBefore + Small) << "a kind served in full leaves the bubble";
    EXPECT_GT(Pixels(vegetableColour, "order-vegetables-left"), vegetableBefore + Clear * 2);
}

}  // namespace
