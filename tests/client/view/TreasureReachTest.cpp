#include "battle/state/GameState.h"
#include "client/view/LootItemViews.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using GameCore::TreasureItem;
using GameCore::TreasureStatus;
using testing::UnorderedElementsAre;

// The crown's radius is 1. The reach is the whole distance, up and down too, and a treasure just at the radius is out:
// the take-treasure button still shows for it, but the panel does not list it.
TEST(TreasureItemManager, TheTreasuresInAreaAreTheOpenOnesStrictlyWithinTheirRadius) {
    Testing::TestBattle battle;
    auto& store = battle.State().TreasureItemStore;
    struct Placed {
        int32_t TreasureID;
        FixVec3 Position;
        TreasureStatus Status;
    };
    const Placed placed[] = {
        {Testing::Ids::Crown, {0.5_fx, 0_fx, 0_fx}, TreasureStatus::Opened},
        {Testing::Ids::Crown, {1_fx, 0_fx, 0_fx}, TreasureStatus::Opened},
        {Testing::Ids::Crown, {0.6_fx, 0.9_fx, 0_fx}, TreasureStatus::Opened},
        {Testing::Ids::Crown, {0_fx, 0_fx, 0_fx}, TreasureStatus::Closed},
        {Testing::Ids::Crown, {0_fx, 0_fx, 0_fx}, TreasureStatus::Occupied},
        {99, {0_fx, 0_fx, 0_fx}, TreasureStatus::Opened},
        {Testing::Ids::Crown, {0_fx, 0_fx, -0.25_fx}, TreasureStatus::Opened},
    };
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(placed)); ++index)
        store.AddEntity(TreasureItem{.TreasureID = placed[index].TreasureID,
                                     .TreasureIndex = index,
                                     .OccupiedPlayerIndex = -1,
                                     .Position = placed[index].Position,
                                     .Status = placed[index].Status});

    std::vector<int32_t> inArea;
    for (const TreasureItem& treasure : TreasureItemManager::GetTreasureInArea({0, 0, 0}, store))
        inArea.push_back(treasure.TreasureIndex);
    EXPECT_THAT(inArea, UnorderedElementsAre(0, 6));
}

} // namespace
} // namespace Dravik::ZQ
