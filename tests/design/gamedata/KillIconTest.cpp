#include "battle/data/BuffInstructionType.h"
#include "design/gamedata/GameDataSet.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using ::Dravik::ZQ::GameCore::BuffInstructionType;

/// The hits and buffs that one side of a battle can kill with, by their files' addresses.
struct Blows {
    std::set<std::string> Hits;
    std::set<std::string> Buffs;
};

/// Follows what a source deals to whom it meets: an action's hit boxes and projectiles, a projectile's flight, an
/// obstacle's triggers and what those fire, give or stand, and the buffs that hits put on their targets.
class BlowWalk {
public:
    explicit BlowWalk(const GameDataSet& data) : _data(data) {}

    void Action(const DataReference<ScriptableActionData>& reference, Blows& blows) {
        const EditorActionData* action = _data.Find(reference);
        if (!action || !_seen.insert(reference.Address).second)
            return;
        for (const auto& box : action->HitBoxes)
            Hit(box.HitDataID, blows);
        for (const auto& spawn : action->Projectiles)
            Projectile(spawn.ProjectileID, blows);
    }

    void Projectile(const DataReference<ScriptableProjectileData>& reference, Blows& blows) {
        if (const EditorProjectileData* projectile = _data.Find(reference))
            Action(projectile->InitActionID, blows);
    }

    void Obstacle(const DataReference<ScriptableObstacleData>& reference, Blows& blows) {
        const EditorObstacleData* obstacle = _data.Find(reference);
        if (!obstacle || !_seen.insert(reference.Address).second)
            return;
        for (const auto* trigger : {&obstacle->ObstacleTriggerID0, &obstacle->ObstacleTriggerID1,
                                    &obstacle->ObstacleTriggerID2, &obstacle->ObstacleTriggerID3}) {
            const EditorObstacleTriggerData* fired = _data.Find<ScriptableObstacleTriggerData>(*trigger);
            if (!fired)
                continue;
            Projectile(fired->SpawnProjectileID, blows);
            for (const auto& projectile : fired->SpawnRandomProjectileIDs)
                Projectile(projectile, blows);
            Buff(fired->GiveBuffID, blows);
            for (const auto& spawn : fired->ObstacleSpawnDatas)
                Obstacle(spawn.Obstacle, blows);
        }
    }

    void Hit(const DataReference<ScriptableHitData>& reference, Blows& blows) {
        const EditorHitData* hit = _data.Find(reference);
        if (!hit)
            return;
        blows.Hits.insert(reference.Address);
        Buff(hit->ApplyBuffID, blows);
    }

    void Buff(const DataReference<ScriptableBuffData>& reference, Blows& blows) {
        const EditorBuffData* buff = _data.Find(reference);
        if (buff && Wounds(*buff))
            blows.Buffs.insert(reference.Address);
    }

    /// Whether the buff takes health away as it lasts, and so can end a life.
    static bool Wounds(const EditorBuffData& buff) {
        for (const auto& instruction : buff.Instructions) {
            const bool health = instruction.InstructionType == BuffInstructionType::HPConstant ||
                                instruction.InstructionType == BuffInstructionType::HPPercent;
            if (health && !instruction.Params.empty() && instruction.Params.front().IntValue < 0)
                return true;
        }
        return false;
    }

private:
    const GameDataSet& _data;
    std::set<std::string> _seen;
};

// The kill feed puts a picture between the killer's and the victim's names when the killing blow's record names one.
// Every blow that a player deals, with a character's action, an item, a turret or a trap that the player laid, or a
// buff that those put on a foe, names its picture; the ring's blow and those of the traps that a map stands name
// none, as no player dealt them. A record that both deal could not be both.
TEST(KillIcon, EveryBlowThatAPlayerDealsNamesItsPictureAndOnlyTheRingsAndTheMapsTrapsNameNone) {
    const GameDataSet data = GameDataSet::Read(FolderText(Testing::ContentDir()), "gamedata/DataTable");
    std::set<std::string> flights;
    data.ForEachRecord<ScriptableProjectileData>([&](std::string_view, const EditorProjectileData& projectile) {
        flights.insert(projectile.InitActionID.Address);
    });

    Blows players, maps;
    BlowWalk playersWalk(data), mapsWalk(data);
    // The characters' actions; a projectile's flight counts only with whoever fires the projectile.
    data.ForEachRecord<ScriptableActionData>([&](std::string_view address, const EditorActionData&) {
        if (!flights.contains(std::string(address)))
            playersWalk.Action(DataReference<ScriptableActionData>{.Address = std::string(address)}, players);
    });
    data.ForEachRecord<ScriptableItemData>([&](std::string_view, const EditorItemData& item) {
        playersWalk.Obstacle(item.ObstacleID, players);
        for (const auto& use : item.UseItemActions)
            playersWalk.Action(use.ActionID, players);
    });
    data.ForEachRecord<ScriptableMapData>([&](std::string_view, const EditorMapData& map) {
        mapsWalk.Hit(map.RingHitDataID, maps);
        for (const auto& spawn : map.ObstacleSpawnDatas)
            mapsWalk.Obstacle(spawn.Obstacle, maps);
    });
    ASSERT_TRUE(players.Hits.contains("gamedata/characters/Brawler/hits/Jab")) << "a character's blow is a player's";
    ASSERT_TRUE(maps.Hits.contains("gamedata/hits/Ring")) << "the ring's blow is the map's";
    ASSERT_FALSE(maps.Buffs.empty()) << "a map's trap burns";

    for (const std::string& address : players.Hits)
        EXPECT_FALSE(data.Find(DataReference<ScriptableHitData>{.Address = address})->KillIconSpriteName.empty())
            << address << " is a player's blow and names no KillIconSpriteName";
    for (const std::string& address : players.Buffs)
        EXPECT_FALSE(data.Find(DataReference<ScriptableBuffData>{.Address = address})->KillIconSpriteName.empty())
            << address << " is put on foes by a player and names no KillIconSpriteName";
    for (const std::string& address : maps.Hits)
        EXPECT_EQ(data.Find(DataReference<ScriptableHitData>{.Address = address})->KillIconSpriteName, "")
            << address << " is a blow of the map's own";
    for (const std::string& address : maps.Buffs)
        EXPECT_EQ(data.Find(DataReference<ScriptableBuffData>{.Address = address})->KillIconSpriteName, "")
            << address << " is put on players by the map's own traps";
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
