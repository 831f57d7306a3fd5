/*
 * Tests the battle item system through the messages it exchanges with the lobby peer: a test calls
 * the system, reads what went out with Take, and delivers answers by command number. Notifications
 * of sets and levels fill the system's state, from which it works out item ids and hands a
 * character's items to the battle through DataExchangeCenter. Other tests follow how callers share
 * a request, wait for their turn or are dropped when it fails. The last two need no peer and check
 * the editing of a set and the links of a small table built by hand.
 */
#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/gamedata/DataController.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/ui/items/ItemUtility.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace Net::BattleItem;
using BattleItem::BattleItemResult;
using testing::ElementsAre;
using testing::HasSubstr;
using Ids = std::vector<int32_t>;
using Sent = Testing::RecordingPeer::Sent;

// Commands 0, 3 and 6 are the queries of SendGetAllData. Command 1 brings the result of the set
// query, 2 the sets, 5 the levels and 8 the materials. Requests 9 and 11 get their results on 10
// and 12.
constexpr auto kItems = Net::SubsystemCategory::BattleItemManager;

// The shipped items 1, 4 and 5 are made from level rows 101, 104 and 105.
class BattleItemSystemTest : public Testing::MetaTest {
protected:
    /// Before the system is made, which reads the items.
    static BattleItemSystem& LoadThenMake() {
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        // Chosen before any set arrives, so that the first hand-off to the battle is for character
        // 2.
        ZQLobbySystem::Instance()->SelectCharacter(2);
        return *BattleItemSystem::Instance();
    }

    void Result(int16_t command, BattleItemResult result) {
        lobby->Deliver(kItems, command, ByteArrayExtension::GetBytes(static_cast<int32_t>(result)));
    }
    void Sets(const std::vector<BattleItemSetData>& sets) {
        lobby->Deliver(kItems, 2, BattleItemSetDataExtension::GetBytes(sets));
    }
    void Levels(const std::vector<BattleItemLevelData>& levels) {
        lobby->Deliver(kItems, 5, BattleItemLevelDataExtension::GetBytes(levels));
    }

    // Initialised after the base class constructor has put its peers in place, so the system finds
    // them when it is made.
    BattleItemSystem& items = LoadThenMake();
};

TEST_F(BattleItemSystemTest, LoadsEverythingAndHandsTheChosenCharactersItemsToTheBattle) {
    items.SendGetAllData();
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{
                  {kItems, 0, std::nullopt, true}, {kItems, 3, std::nullopt, true}, {kItems, 6, std::nullopt, true}}));
    Result(1, BattleItemResult::Success);
    Sets({{42, 2, Ids{3, 8, 1}}, {42, 1, Ids{1}}});
    // Each entry is player, group, level row and level. Character 2 has groups 3, 8 and 1: row 105
    // gives item 5, group 8 has no level and gives -1, and row 101 gives item 1, so 5, -1, 1 is
    // handed over.
    Levels({{42, 1, 101, 1}, {42, 3, 105, 2}, {42, 9, 999, 1}});
    // Moves group 1 from row 101 to row 104, which is item 4. GetBattleItemIDs sees this at once,
    // but the data already handed to the battle stays as it was until SetExchangeData is called.
    Levels({{42, 1, 104, 2}});
    EXPECT_EQ(DataExchangeCenter::GetData<Ids>("PlayerItemData"), (Ids{5, -1, 1}))
        << "group 8 has no level and the first level handles the hand-off";
    EXPECT_EQ(items.GetBattleItemIDs(2), (Ids{5, -1, 4}));
    // A character without a set gets four empty slots, not an empty list.
    EXPECT_EQ(items.GetBattleItemIDs(7), (Ids{-1, -1, -1, -1}));
    EXPECT_EQ(items.GetBattleItemLevelGroupIDs(), (Ids{1, 3, 9})) << "in the order each group first came";
    int32_t item = 0;
    // Group 9 has a level, but its row 999 belongs to no item. The output is overwritten with -1
    // on failure, so a caller cannot keep an earlier value in it.
    EXPECT_FALSE(items.TryGetBattleItemID(9, item));
    EXPECT_EQ(item, -1);

    items.SetExchangeData(7);
    EXPECT_EQ(DataExchangeCenter::GetData<Ids>("PlayerItemData"), (Ids{5, -1, 1})) << "no set, no change";
    // Character 1 has only group 1, which is at row 104 by now, hence item 4.
    items.SetExchangeData(1);
    EXPECT_EQ(DataExchangeCenter::GetData<Ids>("PlayerItemData"), (Ids{4}));

    lobby->Deliver(kItems, 8,
                   BattleItemMaterialDataExtension::GetBytes(std::vector{BattleItemMaterialData{42, 7003, 6}}));
    EXPECT_EQ(items.GetMaterialCount(7003), 6);
    EXPECT_EQ(items.GetMaterialCount(7004), 0);
}

// The item panel counts a battle item material by what the system holds of it.
TEST_F(BattleItemSystemTest, IsTheOwnedCountOfItsMaterials) {
    constexpr int32_t kMaterial = 10740003;
    EXPECT_EQ(UI::ItemUtility::GetItemCount(kMaterial), 0);
    lobby->Deliver(kItems, 8,
                   BattleItemMaterialDataExtension::GetBytes(std::vector{BattleItemMaterialData{42, kMaterial, 6}}));
    EXPECT_EQ(UI::ItemUtility::GetItemCount(kMaterial), 6);
    // The neighbouring id stays at 0, so the count belongs to the one material and not to whatever
    // was delivered.
    EXPECT_EQ(UI::ItemUtility::GetItemCount(kMaterial + 1), 0);
}

TEST_F(BattleItemSystemTest, SharesAQueryWhileItIsOutAndForgetsItsCallersWhenItFails) {
    std::vector<std::string> calls;
    int updates = 0;
    items.OnLevelDatasUpdate.Add([&] { ++updates; });
    items.SendGetLevelDatasRequest([&](const auto& levels) { calls.push_back("a" + std::to_string(levels.size())); });
    // Joins the level query that is already out: with the set query below, only two messages are
    // sent for three calls.
    items.SendGetLevelDatasRequest([&](const auto& levels) { calls.push_back("b" + std::to_string(levels.size())); });
    Levels({{42, 1, 101, 1}});
    items.SendGetSetDatasRequest([&](const auto&) { calls.push_back("sets"); });
    EXPECT_EQ(lobby->Take().size(), 2u);
    // Fails the set query and drops its caller, so the sets delivered next find nobody to call.
    Result(1, BattleItemResult::PlayerIDError);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Get battle item failed. Result : PlayerIDError")));
    Sets({});
    // No level query is out any more. The event is raised again, but "a" and "b" were forgotten
    // with their first answer and are not called twice.
    Levels({});
    EXPECT_THAT(calls, ElementsAre("a1", "b1")) << "a failed query's callers are not called";
    EXPECT_EQ(updates, 2) << "raised on every level notification";
}

TEST_F(BattleItemSystemTest, SendsEveryChangeOfSetButAnswersOnlyTheFirstCaller) {
    std::vector<std::string> calls;
    items.SendChangeSetRequest({42, 2, std::nullopt}, [&](bool ok) { calls.push_back(ok ? "first+" : "first-"); });
    // Sent although the first change is unanswered, since it carries other slots, but its callback
    // is not kept.
    items.SendChangeSetRequest({42, 2, Ids{7}}, [&](bool) { calls.push_back("second"); });
    // The bytes are a presence flag, the player in eight bytes and the character in four, low byte
    // first, then a flag for the slots. With slots, a three-byte length follows, high byte first,
    // that counts bytes: one id gives 0, 0, 4.
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{
                  {kItems, 9, Net::Bytes{1, 42, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}, true},
                  {kItems, 9, Net::Bytes{1, 42, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 4, 7, 0, 0, 0}, true}}));
    // The first result answers the first caller, whichever change it belongs to. The success that
    // follows has no caller left.
    Result(10, BattleItemResult::ParameterError);
    Result(10, BattleItemResult::Success);
    EXPECT_THAT(calls, ElementsAre("first-"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Change battle item failed. Result : ParameterError")));
}

// An upgrade of the group awaited shares its result; another group's is held, sent after it, and gets its own.
TEST_F(BattleItemSystemTest, SharesAnUpgradeResultOnlyWithinTheSameGroup) {
    std::vector<std::string> calls;
    const auto note = [&](const char* who) {
        // Takes who by value, because that parameter is gone by the time the answer calls this;
        // calls outlives it and is taken by reference.
        return [&calls, who](BattleItemResult result) {
            calls.push_back(who + std::string(" ") + std::string(EnumToString(result)));
        };
    };
    items.SendChangeSetRequest({42, 2, Ids{7}}, nullptr);
    items.SendUpgradeRequest(7, note("a"));
    items.SendUpgradeRequest(7, note("b"));
    items.SendUpgradeRequest(8, note("c"));
    const auto sent = lobby->Take();
    // The two are the change of set and the upgrade of group 7. "b" shares the latter and "c" is
    // held back. The check must stop the test here, as the next line reads the second element.
    ASSERT_EQ(sent.size(), 2u) << "an upgrade does not wait for a change of set";
    EXPECT_EQ(sent[1], (Sent{kItems, 11, Net::Bytes{7, 0, 0, 0}, true}));

    // Written as raw bytes, which ties UpgradeMaximum to the value 16 on the wire.
    lobby->Deliver(kItems, 12, Net::Bytes{0x10, 0, 0, 0});
    EXPECT_THAT(calls, ElementsAre("a UpgradeMaximum", "b UpgradeMaximum"));
    // A failed result also ends the turn, so the held upgrade of group 8 goes out at once.
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kItems, 11, Net::Bytes{8, 0, 0, 0}, true}}));
    Result(12, BattleItemResult::Success);
    EXPECT_THAT(calls, ElementsAre("a UpgradeMaximum", "b UpgradeMaximum", "c Success"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Upgrade battle item failed. Result : UpgradeMaximum")));
}

TEST(BattleItemSetDataExtension, EditsOnlySlotsThatTheSetHas) {
    // Slots 0 to 2 exist. Setting slot 1 gives 1, 9, 3, and slots 3 and -1 are ignored. Exchanging
    // 0 and 2 gives 3, 9, 1, and the exchange with slot 3 changes nothing.
    BattleItemSetData set{42, 2, Ids{1, 2, 3}};
    BattleItemSetDataExtension::ChangeGroupID(set, 1, 9);
    BattleItemSetDataExtension::ChangeGroupID(set, 3, 9);
    BattleItemSetDataExtension::ChangeGroupID(set, -1, 9);
    BattleItemSetDataExtension::Exchange(set, 0, 2);
    BattleItemSetDataExtension::Exchange(set, 0, 3);
    EXPECT_EQ(*set.ItemGroupIDs, (Ids{3, 9, 1}));
    BattleItemSetData copy = BattleItemSetDataExtension::CopyTo(set);
    (*copy.ItemGroupIDs)[0] = 5;
    EXPECT_EQ((*set.ItemGroupIDs)[0], 3) << "the copy has its own slots";
    EXPECT_EQ(copy.CharacterID, 2);
}

TEST(BattleItemTable, LinksLevelsItemsAndMaterials) {
    // Rows 11 and 12 are levels 1 and 2 of group 1, and row 21 is level 1 of group 2.
    const std::vector<ZQ_BattleItemLevelDataAttrData> rows = {
        {{11}, 1, 1, 1, {7003, 7004}, {}, {}, {}, {}},
        {{12}, 2, 1, 0, {7003, 7004}, {}, {}, {}, {}},
        {{21}, 1, 2, 1, {0}, {}, {}, {}, {}},
    };
    // Pairs an item with its level row: item 50 with row 11 and item 51 with row 12. The table is
    // asked in both directions below.
    const std::vector<ItemIdentity> identities = {{50, 11}, {51, 12}};
    BattleItem::BattleItemDataManager manager(rows, identities);
    const BattleItem::BattleItemTable& table = manager.Table();
    int32_t value = 0;
    EXPECT_TRUE(table.TryGetNextLevelParserID(11, value));
    EXPECT_EQ(value, 12);
    // Row 12 is the last level of its group; row 21 belongs to another group and does not follow
    // it.
    EXPECT_FALSE(table.TryGetNextLevelParserID(12, value));
    EXPECT_TRUE(table.TryGetItemDataID(12, value));
    EXPECT_EQ(value, 51);
    EXPECT_TRUE(table.TryGetParserID(50, value));
    EXPECT_EQ(value, 11);
    // Both rows of group 1 name material 7003, and the lookup still gives that one group.
    EXPECT_TRUE(table.TryGetGroupID(7003, value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(table.TryGetGroupID(0, value)) << "a row without a material names none";
    ASSERT_TRUE(table.GetLevelAttributeData(21));
    EXPECT_EQ(table.GetLevelAttributeData(21)->BattleItemID, 2);
}

} // namespace
} // namespace Dravik::ZQ
