/*
 * Checks how MapEditorData combines partial maps into a main map through three operations:
 * MergeData, MergeForNewData and MergeFirstElementData. MapWith builds maps whose elements carry
 * number tags, and SignatureOf reads the tags back by array name, so one comparison shows what was
 * replaced, in which order, and what stayed. The tests set SubDatas, MainData and the merge flags,
 * run an operation and compare the main map with the expected signature.
 */
#include "client/tools/mapeditor/MapEditorData.h"
#include "battle/data/MapData.h"

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "foundation/common/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Dravik::ZQ::MapEditor {
namespace {

using namespace Gameplay::ZQ::GameData;
using Map = MapEditorData::MapData;
using Signature = std::map<std::string, std::vector<int32_t>>;

// Wraps a raw fixed-point number without scaling it, so tags survive the round trip exactly.
EditorFix16 Raw(int32_t value) {
    return EditorFix16{value};
}

/// Gives every category array `count` elements, each carrying the tag `first + i`.
std::shared_ptr<Map> MapWith(int32_t first, int32_t count) {
    // Each element type keeps the tag in a field of its own, and SignatureOf has to read that same
    // field. A new category needs a line in both places.
    auto map = std::make_shared<Map>();
    EditorMapData& data = map->EditorData;
    for (int32_t tag = first; tag < first + count; ++tag) {
        data.TeamSpawnPoints.push_back({EditorFixVec3{}, Raw(0), tag});
        data.LootItemPositions.push_back({Raw(tag), Raw(0), Raw(0)});
        data.ObstacleGroupSpawnDatas.push_back({tag, {}, {}});
        EditorMapObstacleSpawnData obstacle;
        obstacle.GroupID = tag;
        data.ObstacleSpawnDatas.push_back(obstacle);
        EditorResurrectPoint resurrect;
        resurrect.UsageLimit = tag;
        // The inner list is filled so that the copy test has something to compare.
        resurrect.ResurrectPositions = {{Raw(tag), Raw(0), Raw(0)}};
        data.ResurrectPoints.push_back(resurrect);
        EditorTransferPoint point;
        point.PathID = tag;
        data.TransferPoints.push_back(point);
        data.TransferPaths.push_back({tag, {}, Raw(0)});
        EditorRingData ring;
        ring.Radius = Raw(tag);
        data.RingDatas.push_back(ring);
        data.RingCenters.push_back({Raw(tag), Raw(0), Raw(0)});
        EditorWall wall;
        wall.Box.Center.X = Raw(tag);
        // Both wall lists get the same elements. Merging the invisible walls must change
        // PlannerWalls only, and ArtWalls shows whether it strayed.
        data.PlannerWalls.push_back(wall);
        data.ArtWalls.push_back(wall);
    }
    return map;
}

// Reduces a list to its tags in list order; the callable picks the field that holds the tag for
// that element type.
template <typename T, typename Tag>
std::vector<int32_t> Tags(const std::vector<T>& list, Tag tag) {
    std::vector<int32_t> tags;
    for (const T& element : list)
        tags.push_back(tag(element));
    return tags;
}

// The result is keyed by array name and covers all the arrays that MapWith fills, so an unwanted
// change in one of them breaks the comparison.
Signature SignatureOf(const Map& map) {
    const EditorMapData& d = map.EditorData;
    const auto wallTag = [](const EditorWall& w) { return w.Box.Center.X.Raw; };
    return {
        {"TeamSpawnPoints", Tags(d.TeamSpawnPoints, [](const EditorSpawnPointData& e) { return e.Group; })},
        {"LootItemPositions", Tags(d.LootItemPositions, [](const EditorFixVec3& e) { return e.X.Raw; })},
        {"ObstacleGroupSpawnDatas",
         Tags(d.ObstacleGroupSpawnDatas, [](const EditorObstacleGroupSpawnData& e) { return e.GroupID; })},
        {"ObstacleSpawnDatas",
         Tags(d.ObstacleSpawnDatas, [](const EditorMapObstacleSpawnData& e) { return e.GroupID; })},
        {"ResurrectPoints", Tags(d.ResurrectPoints, [](const EditorResurrectPoint& e) { return e.UsageLimit; })},
        {"TransferPoints", Tags(d.TransferPoints, [](const EditorTransferPoint& e) { return e.PathID; })},
        {"TransferPaths", Tags(d.TransferPaths, [](const EditorTransferPath& e) { return e.PathID; })},
        {"RingDatas", Tags(d.RingDatas, [](const EditorRingData& e) { return e.Radius.Raw; })},
        {"RingCenters", Tags(d.RingCenters, [](const EditorFixVec3& e) { return e.X.Raw; })},
        {"PlannerWalls", Tags(d.PlannerWalls, wallTag)},
        {"ArtWalls", Tags(d.ArtWalls, wallTag)},
    };
}

TEST(MapEditorData, MergeDataConcatenatesEachChosenCategoryInListOrderAndLeavesTheOthers) {
    // Pairs a merge flag, held as a pointer to member, with the arrays it governs. Transfer and
    // ring data each govern two, and the null flag stands for a merge with nothing chosen.
    struct Case {
        bool MapEditorData::*Flag;
        std::vector<std::string> Arrays;
    };
    const std::vector<Case> cases = {
        {&MapEditorData::IsMergeTeamSpawnData, {"TeamSpawnPoints"}},
        {&MapEditorData::IsMergeLootItemData, {"LootItemPositions"}},
        {&MapEditorData::IsMergeObstacleGroupData, {"ObstacleGroupSpawnDatas"}},
        {&MapEditorData::IsMergeObstacleData, {"ObstacleSpawnDatas"}},
        {&MapEditorData::IsMergeResurrectData, {"ResurrectPoints"}},
        {&MapEditorData::IsMergeTransferData, {"TransferPoints", "TransferPaths"}},
        {&MapEditorData::IsMergeRingData, {"RingDatas", "RingCenters"}},
        {&MapEditorData::IsMergeInvisibleWallData, {"PlannerWalls"}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arrays.empty() ? std::string("no flag") : c.Arrays.front());
        MapEditorData editor;
        // Tags 100 to 103 are far from those of the partial maps, so an element of the main map
        // that wrongly survives a merge is easy to spot.
        editor.MainData = MapWith(100, 4);
        // An absent entry between the two partial maps is passed over.
        editor.SubDatas = {MapWith(1, 3), nullptr, MapWith(11, 2)};
        if (c.Flag)
            editor.*(c.Flag) = true;
        // Taken before the merge, so arrays outside the chosen category are expected to keep 100
        // to 103. The chosen ones lose them and hold 1, 2, 3 from the first partial map and then
        // 11, 12 from the other.
        Signature expected = SignatureOf(*editor.MainData);
        for (const std::string& array : c.Arrays)
            expected[array] = {1, 2, 3, 11, 12};

        editor.MergeData();

        EXPECT_EQ(SignatureOf(*editor.MainData), expected);
    }
}

TEST(MapEditorData, MergeDataWithNoPartialMapEmptiesTheChosenCategories) {
    // An empty list and a list of absent entries must behave alike. In both cases the ring arrays
    // are replaced by nothing, and the others keep 100 and 101.
    for (const std::vector<std::shared_ptr<Map>>& subs :
         {std::vector<std::shared_ptr<Map>>{}, std::vector<std::shared_ptr<Map>>{nullptr, nullptr}}) {
        SCOPED_TRACE(testing::Message() << subs.size() << " absent entries");
        MapEditorData editor;
        editor.MainData = MapWith(100, 2);
        editor.SubDatas = subs;
        editor.IsMergeRingData = true;
        Signature expected = SignatureOf(*editor.MainData);
        expected["RingDatas"].clear();
        expected["RingCenters"].clear();

        editor.MergeData();

        EXPECT_EQ(SignatureOf(*editor.MainData), expected);
    }
}

TEST(MapEditorData, MergeDataReadsTheMainMapBeforeWritingItWhenItIsAlsoAPartialMap) {
    MapEditorData editor;
    editor.MainData = MapWith(100, 2);
    // The main map is listed twice as its own source. Its 100 and 101 must be read both times
    // before the array is overwritten; clearing the target first would leave just the 1.
    editor.SubDatas = {editor.MainData, MapWith(1, 1), editor.MainData};
    editor.IsMergeTeamSpawnData = true;

    editor.MergeData();

    EXPECT_EQ(SignatureOf(*editor.MainData)["TeamSpawnPoints"], (std::vector<int32_t>{100, 101, 1, 100, 101}));
}

TEST(MapEditorData, MergedElementsAreCopiesWithTheirInnerLists) {
    MapEditorData editor;
    editor.MainData = std::make_shared<Map>();
    const auto sub = MapWith(7, 1);
    editor.SubDatas = {sub};
    editor.IsMergeResurrectData = true;

    editor.MergeData();
    // The source is changed after the merge. If the two maps shared the element, the main map
    // would now show 99 instead of 7.
    sub->EditorData.ResurrectPoints.front().UsageLimit = 99;

    // An assertion rather than an expectation, because the calls to front() below need an element.
    ASSERT_EQ(editor.MainData->EditorData.ResurrectPoints.size(), 1U);
    EXPECT_EQ(editor.MainData->EditorData.ResurrectPoints.front().UsageLimit, 7);
    EXPECT_EQ(editor.MainData->EditorData.ResurrectPoints.front().ResurrectPositions,
              sub->EditorData.ResurrectPoints.front().ResurrectPositions);
}

TEST(MapEditorData, EachMergeFailsWithoutAMainMapOnlyWhenItHasSomethingToWrite) {
    // MainData stays unset throughout this test, so each outcome depends only on the flags and on
    // the partial maps.
    MapEditorData editor;
    const auto sub = MapWith(1, 2);
    editor.SubDatas = {sub};
    // A snapshot to prove that the throwing calls leave the source alone.
    const Signature before = SignatureOf(*sub);

    // Nothing chosen: nothing to write, so no main map is needed.
    EXPECT_NO_THROW(editor.MergeData());
    // MergeForNewData is not called here, because it writes even with no flag set and would need a
    // main map.
    EXPECT_NO_THROW(editor.MergeFirstElementData());

    editor.IsMergeLootItemData = true;
    EXPECT_THROW(editor.MergeData(), InvalidOperationError);
    EXPECT_THROW(editor.MergeFirstElementData(), InvalidOperationError);
    EXPECT_THROW(editor.MergeForNewData(), InvalidOperationError);
    EXPECT_EQ(SignatureOf(*sub), before) << "a failed merge changes no partial map";

    // Without a first partial map the fresh and first-element merges have nothing to do.
    editor.SubDatas = {nullptr, sub};
    EXPECT_NO_THROW(editor.MergeForNewData());
    EXPECT_NO_THROW(editor.MergeFirstElementData());
}

TEST(MapEditorData, MergeForNewDataKeepsOnlyTheSceneRingHitAndGroundOfTheFirstPartialMap) {
    MapEditorData editor;
    const auto first = MapWith(1, 2);
    // The first four settings are to be carried over. The map id, the initial loot and the initial
    // ring radius are set as well, to show that they are left behind.
    EditorMapData& from = first->EditorData;
    from.SceneName = "Arena";
    from.RingHitDataID.Address = "gamedata/hits/Ring";
    from.Vertices.resize(3);
    from.Faces.resize(1);
    from.MapID = 5;
    from.InitialLootItems.resize(2);
    from.InitialRingRadius = Raw(4096);
    // The second partial map has tags of its own, which must not reach the result.
    editor.SubDatas = {first, MapWith(11, 1)};
    editor.MainData = MapWith(100, 3);
    // These values belong to the old main map and must be back at their defaults afterwards, so
    // the merge starts afresh instead of adding to what was there.
    editor.MainData->EditorData.MapID = 9;
    editor.MainData->EditorData.InitialRingCenter = {Raw(5), Raw(6), Raw(7)};
    editor.MainData->EditorData.WinnerShowPosition.resize(2);

    editor.MergeForNewData();

    // Read through MainData after the merge, so the checks see the finished map.
    const EditorMapData& made = editor.MainData->EditorData;
    EXPECT_EQ(made.SceneName, "Arena");
    EXPECT_EQ(made.RingHitDataID.Address, "gamedata/hits/Ring");
    EXPECT_EQ(made.Vertices.size(), 3U);
    EXPECT_EQ(made.Faces.size(), 1U);
    EXPECT_EQ(made.MapID, 0);
    EXPECT_EQ(made.InitialRingCenter, (EditorFixVec3{}));
    EXPECT_EQ(made.InitialRingRadius, Raw(0));
    EXPECT_TRUE(made.InitialLootItems.empty());
    EXPECT_TRUE(made.WinnerShowPosition.empty());
    EXPECT_EQ(made.DefaultMapAreaData.AreaID, 0);
    // Neither the old elements of the main map nor the tagged ones of the partial maps may remain
    // in any array.
    for (const auto& [array, tags] : SignatureOf(*editor.MainData))
        EXPECT_TRUE(tags.empty()) << array;
}

TEST(MapEditorData, MergeFirstElementDataTakesTheLootAndRingSettingsUnderTheirFlags) {
    struct Case {
        bool Loot;
        bool Ring;
    };
    // All four combinations run, so a setting copied under the wrong flag shows up in one of the
    // mixed cases.
    for (const auto& [loot, ring] : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "loot " << loot << ", ring " << ring);
        MapEditorData editor;
        const auto first = std::make_shared<Map>();
        first->EditorData.InitialLootItems.resize(2);
        first->EditorData.RespawnableItemIDs.resize(3);
        first->EditorData.LootItemRespawnCycle = EditorFrameUnit{600};
        first->EditorData.RingHitDataID.Address = "gamedata/hits/Ring";
        first->EditorData.InitialRingRadius = Raw(4096);
        // Spawn points belong to neither flag and must stay out of the main map in every case.
        first->EditorData.TeamSpawnPoints.resize(2);
        editor.SubDatas = {first};
        editor.MainData = std::make_shared<Map>();
        editor.IsMergeLootItemData = loot;
        editor.IsMergeRingData = ring;

        editor.MergeFirstElementData();

        // The main map starts with defaults, so a size or value of 0 means that nothing was
        // copied. With loot on and ring off, for example, it has 2 initial items, 3 respawnable
        // ids and a cycle of 600, but an empty ring address.
        const EditorMapData& main = editor.MainData->EditorData;
        EXPECT_EQ(main.InitialLootItems.size(), loot ? 2U : 0U);
        EXPECT_EQ(main.RespawnableItemIDs.size(), loot ? 3U : 0U);
        EXPECT_EQ(main.LootItemRespawnCycle.RawValue, loot ? 600 : 0);
        EXPECT_EQ(main.RingHitDataID.Address, ring ? "gamedata/hits/Ring" : "");
        EXPECT_EQ(main.InitialRingRadius, Raw(0)) << "the initial ring is never merged";
        EXPECT_TRUE(main.TeamSpawnPoints.empty());
    }
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
