/*
 * Fills the static tables that a bot needs and passes a bot's decision on to a running battle. The
 * tables form a chain of ids: the brain names its behaviour tree, and a task in the tree names the
 * set of actions to choose from. `InstallBrawler` puts one record into each of these three tables.
 * `Submit` works later, once per decision, and merges the event into the input that the battle
 * sends with its next step.
 */
#include "harness/arena/BotFixture.h"

#include "battle/data/BotData.h"
#include "battle/data/StaticDataManager.h"
#include "harness/arena/TestBattle.h"

namespace Dravik::Testing {
namespace {

// Stored as the tree's record id and as the brain's `BehaviorTreeDataID`, so the two records stay
// linked.
constexpr int32_t kTree = 1;
// Must stay equal to the literal `"ActionID": 1` of the `RandomAction` task. The tree is raw text,
// so the constant cannot be put in there and a change here needs the same change in the text.
constexpr int32_t kPunches = 1;

/// Finds the nearest living enemy, walks there round whatever is in the way, and punches once close.
constexpr const char* kBrawlerTree = R"({
  "Variables": [
    {"Name": "GameState", "Type": "SharedState"}, {"Name": "ID", "Type": "SharedInt"},
    {"Name": "FinalAction", "Type": "SharedFloatArray"}, {"Name": "TeamID", "Type": "SharedInt"},
    {"Name": "Enemies", "Type": "SharedIntList"}, {"Name": "EnemyPositions", "Type": "SharedFloatVec3List"},
    {"Name": "Target", "Type": "SharedInt"}, {"Name": "TargetPos", "Type": "SharedFloatVec3"},
    {"Name": "SelfPos", "Type": "SharedFloatVec3"}, {"Name": "Path", "Type": "SharedFloatVec3List"},
    {"Name": "MoveDir", "Type": "SharedFloatVec2"}, {"Name": "Distance", "Type": "SharedFloat"},
    {"Name": "Action", "Type": "SharedAIAction"}, {"Name": "ActionFrames", "Type": "SharedIntLongDictionary"},
    {"Name": "Rnd", "Type": "SharedRandom"}, {"Name": "Still", "Type": "SharedFloatVec2"}
  ],
  "Root": {"Task": "Sequence", "Children": [
    {"Task": "SetFinalActionSize", "Source": "@FinalAction"},
    {"Task": "SetRandomSeed", "Self": "@ID", "State": "@GameState", "Rnd": "@Rnd"},
    {"Task": "Repeater", "Children": [{"Task": "Selector", "Children": [
      {"Task": "Sequence", "Children": [
        {"Task": "GetTeamID", "Self": "@ID", "State": "@GameState", "TeamID": "@TeamID"},
        {"Task": "GetEnemys", "Self": "@ID", "TeamID": "@TeamID", "State": "@GameState", "Enemys": "@Enemies"},
        {"Task": "SelectLifePhase", "State": "@GameState", "Filter": 1, "IDs": "@Enemies"},
        {"Task": "GetPlayerPosList", "IDs": "@Enemies", "State": "@GameState", "PosList": "@EnemyPositions"},
        {"Task": "GetPlayerPos", "Target": "@ID", "State": "@GameState", "Pos": "@SelfPos"},
        {"Task": "SelectNearest", "Pos": "@SelfPos", "IDs": "@Enemies", "PosList": "@EnemyPositions",
         "NearestID": "@Target", "NearestPos": "@TargetPos"},
        {"Task": "GetDistance", "Pos1": "@SelfPos", "Pos2": "@TargetPos", "Distance": "@Distance"},
        {"Task": "Selector", "Children": [
          {"Task": "Sequence", "Children": [
            {"Task": "IsDistanceLessThan", "Pos1": "@SelfPos", "Pos2": "@TargetPos", "Threshold": 1.6},
            {"Task": "MoveInputToFinalAction", "Self": "@ID", "State": "@GameState", "MoveDir": "@Still",
             "IsRun": false, "FinalAction": "@FinalAction"},
            {"Task": "RandomAction", "Self": "@ID", "State": "@GameState", "ActionID": 1,
             "EnemyDistance": "@Distance", "ActionFrames": "@ActionFrames", "Rnd": "@Rnd", "Action": "@Action"},
            {"Task": "DoAction", "Self": "@ID", "State": "@GameState", "Action": "@Action",
             "ActionFrames": "@ActionFrames", "FinalAction": "@FinalAction"}]},
          {"Task": "Sequence", "Children": [
            {"Task": "GetPath", "Self": "@ID", "State": "@GameState", "BorderOffset": 0.5, "To": "@TargetPos",
             "Path": "@Path"},
            {"Task": "MoveTo", "SelfPos": "@SelfPos", "State": "@GameState", "Path": "@Path",
             "ArrivalThreshold": 0.5, "MoveDir": "@MoveDir"},
            {"Task": "MoveInputToFinalAction", "Self": "@ID", "State": "@GameState", "MoveDir": "@MoveDir",
             "IsRun": true, "FinalAction": "@FinalAction"}]}]}]},
      {"Task": "MoveInputToFinalAction", "Self": "@ID", "State": "@GameState", "MoveDir": "@Still",
       "IsRun": false, "FinalAction": "@FinalAction"}]}]}]}
})";

} // namespace

// Hands each table a list with a single record. These tables are not among those of `FixtureData`,
// so a battle with bots needs this call besides `FixtureData::Install`.
void InstallBrawler() {
    ZQ::GameCore::StaticDataManager<ZQ::GameCore::BehaviorTreeData>::Initialize(
        {{kTree, "Brawler", "", "1", kBrawlerTree}});
    ZQ::GameCore::AIBrainData brain{};
    brain.ID = kBrawlerBrain;
    brain.BehaviorTreeDataID = kTree;
    ZQ::GameCore::StaticDataManager<ZQ::GameCore::AIBrainData>::Initialize({brain});

    // One press of button 0 that ends after one logic frame, which `Frames(1)` turns into (1024 +
    // 340) / 341 = 4 design units.
    ZQ::GameCore::ButtonAction press{};
    press.ActionCode = ZQ::GameCore::ButtonActionCode::Button;
    press.Button = 0;
    press.EndFrame = Frames(1);
    ZQ::GameCore::AIAction punch{};
    punch.Weight = 1;
    punch.CoolDown = 6;
    // The wide bounds keep health, AP, EN and currency from ruling the punch out. Only distance is
    // a real limit: its upper bound of 2 lies above the tree's threshold of 1.6, so wherever the
    // tree decides to punch, the punch is also allowed. Raising the threshold past 2 would leave a
    // gap in which the bot stands still without an action.
    punch.Restriction.HPThreshold = {0, 1e9f};
    punch.Restriction.APThreshold = {-1e9f, 1e9f};
    punch.Restriction.ENThreshold = {-1e9f, 1e9f};
    punch.Restriction.CurrencyThreshold = {-1e9f, 1e9f};
    punch.Restriction.DistanceThreshold = {0, 2};
    punch.ButtonActions = std::vector<ZQ::GameCore::ButtonAction>{press};
    ZQ::GameCore::AIActionData punches{};
    punches.ID = kPunches;
    punches.AIActions = std::vector<ZQ::GameCore::AIAction>{punch};
    ZQ::GameCore::StaticDataManager<ZQ::GameCore::AIActionData>::Initialize({punches});
}

// Merges the event's type flags into what is already pending for that player, but overwrites the
// stick, the buttons and the item slot, even those whose flag the event lacks. Input added by hand
// for the same frame therefore has to come after this call. The frame is not copied, because
// `TestBattle::SendInputs` stamps it.
void Submit(TestBattle& battle, const ZQ::GameCore::InputEvent& event) {
    ZQ::GameCore::InputEvent& input = battle.Input(event.PlayerIndex, event.Type);
    input.JoystickState = event.JoystickState;
    input.Buttons = event.Buttons;
    input.ItemSlotIndex = event.ItemSlotIndex;
}

} // namespace Dravik::Testing
