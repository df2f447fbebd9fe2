// A default event record is all zero: the bus's Dispatch<T>() sends one, and listeners read it
// as "nothing set" (Sake, Money and false being the enums' and flags' zero).
#include <gtest/gtest.h>

#include "app/UserData.h"
#include "game/EventDefine.h"

using Halvane::Brumalo::BoosterType;
using Halvane::Brumalo::EventDefine;
using Halvane::Brumalo::RefillObjectType;

TEST(EventDefine, DefaultRecordsHaveEveryFieldZero) {
    const EventDefine::NeedRefillEvent need;
    EXPECT_FALSE(need.needRefill);
    EXPECT_EQ(need.pos, engine::Vector3::Zero());
    EXPECT_EQ(need.type, RefillObjectType{0});

    EXPECT_FALSE(EventDefine::NeedCleanEvent{}.needCleanRoom);
    EXPECT_TRUE(EventDefine::NeedCleanEvent{}.areaId.empty());
    EXPECT_FALSE(EventDefine::CleanEvent{}.inRoom);
    EXPECT_FALSE(EventDefine::CanUseEvent{}.room);
    EXPECT_EQ(EventDefine::OrderToCallShowBoosterOffer{}.type, BoosterType{0});
    EXPECT_EQ(EventDefine::OnChosenVisualOption{}.chosenOption, 0u);
    EXPECT_EQ(EventDefine::RewardSakura{}.sakura, 0u);
    EXPECT_TRUE(EventDefine::OnExpandedArea{}.areaId.empty());
    EXPECT_FALSE(EventDefine::OnEnterRoom{}.leftSideRoom);

    EXPECT_FALSE(Tesk::UserData::OnCashChanged{}.showCounting);
    EXPECT_FALSE(Tesk::UserData::OnGemChanged{}.showCounting);
    EXPECT_FALSE(Tesk::UserData::OnTicketChanged{}.showCounting);
}
