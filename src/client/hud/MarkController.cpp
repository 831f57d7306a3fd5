/*
 * Distributes marks, addressed by an integer id, to up to three views: the big map, the minimap
 * and the game view. A call or bus message looks up the type's configuration, whose Control picks
 * the views, and then goes to each view that is present. LateUpdate does the timed work: it counts
 * down temporary types, sends the fixed marks again and finally has the game view separate its
 * markers. Initlize has to come before registration, because marks registered earlier are dropped.
 * The watched player's last position is shared state, from which the game view's distances are
 * measured.
 */
#include "client/hud/MarkController.h"

#include "client/gamedata/RecordFieldReading.h"
#include "client/hud/GameViewMarks.h"
#include "client/hud/MapController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void MarkController::Initlize(int32_t localPlayerIndex, const Gameplay::ZQ::GameData::EditorMapData& mapData,
                              bool isTutorial) {
    Initlize(localPlayerIndex, mapData.MiniMapData, isTutorial);
}

// Starts a battle afresh: the bookkeeping of the former one is emptied before the views are set
// up. mapData is taken by value because the footprint's configuration is filled in here before
// both maps receive it.
void MarkController::Initlize(int32_t localPlayerIndex, MapInitlizeData mapData, bool isTutorial) {
    _localPlayerIndex = localPlayerIndex;
    _autoUpdateMarks.clear();
    _teammate.clear();
    _markAutoRevertDatas.clear();
    _markAutoRevertTasks.clear();

    const MarkConfig* footprint = nullptr;
    const MarkColorConfig* colour = nullptr;
    // A missing table or entry gives a default configuration, so the maps are initialised even
    // when no footprint is configured.
    mapData.FootprintConfig =
        _config && _config->TryGetConfig(ZQMarkType::Footprint, footprint) && footprint ? *footprint : MarkConfig{};
    mapData.FootprintColorConfig =
        _config && _config->TryGetColorConfig(ZQMarkColorCategory::NotPlayer, colour) && colour ? *colour
                                                                                                : MarkColorConfig{};
    if (MapController* map = _bigMap.Get())
        map->InitlizeMap(localPlayerIndex, mapData, isTutorial);
    if (MapController* map = _miniMap.Get())
        map->InitlizeMap(localPlayerIndex, mapData, isTutorial);
    if (GameViewMarkController* gameView = _gameViewController.Get())
        gameView->Initlize(localPlayerIndex);

    // Initlize may run again for a later battle, so the former subscriptions are dropped before
    // new ones are made.
    RemoveListeners();
    AddListeners();
    _init = true;
}

void MarkController::AddListeners() {
    _registerMultiSubscription.Listen(MarkKeys::RegisterMultiMark, this, &MarkController::OnRegisterMulti);
    _registerSubscription.Listen(MarkKeys::RegisterMark, this, &MarkController::OnRegister);
    _registerLandmarkSubscription.Listen(MarkKeys::RegisterLandmark, this, &MarkController::OnRegisterLandmark);
    _unregisterSubscription.Listen(MarkKeys::UnregisterMark, this, &MarkController::OnUnregister);
    _changeWithFrameSubscription.Listen(MarkKeys::ChangeMarkTypeWithFrame, this, &MarkController::OnChangeWithFrame);
    _changeSubscription.Listen(MarkKeys::ChangeMarkType, this, &MarkController::OnChange);
    _updateSubscription.Listen(MarkKeys::UpdateMark, this, &MarkController::OnUpdate);
}

void MarkController::RemoveListeners() {
    _registerMultiSubscription.Reset();
    _registerSubscription.Reset();
    _registerLandmarkSubscription.Reset();
    _unregisterSubscription.Reset();
    _changeWithFrameSubscription.Reset();
    _changeSubscription.Reset();
    _updateSubscription.Reset();
}

void MarkController::OnDestroyed() {
    // Empties the countdown set and ends the subscriptions, so that no bus message is delivered to
    // a destroyed component.
    _markAutoRevertTasks.clear();
    RemoveListeners();
}

void MarkController::RegisterMarks(const std::vector<MarkRegisterData>& datas) {
    for (const MarkRegisterData& data : datas)
        RegisterMark(data.Index, data.Position, data.RotationY, data.MarkType, data.MarkColorCategory);
}

// Both the type and the colour must be found in the table; otherwise nothing is recorded and no
// view hears of the mark. A teammate's category is remembered even if the type is shown in just
// one kind of view, since ChangeSpectatingPlayer and TryGetTeammateColorConfig rely on it.
void MarkController::RegisterMark(int32_t id, Vec3 position, float rotationY, ZQMarkType markType,
                                  ZQMarkColorCategory category) {
    const MarkConfig* config = nullptr;
    const MarkColorConfig* color = nullptr;
    if (!_init || !_config || !_config->TryGetConfig(markType, config) || !config ||
        !_config->TryGetColorConfig(category, color) || !color)
        return;
    if (IsTeammateType(category))
        _teammate[id] = category;
    // Control is tested by exclusion: GameView keeps a mark off both maps, MiniMap keeps it out of
    // the game view, and another value shows it in both. Despite its name, MiniMap therefore
    // includes the big map.
    const bool onMaps = config->Control != Gameplay::ZQ::ZQMarkTypeControl::GameView;
    const bool inGameView = config->Control != Gameplay::ZQ::ZQMarkTypeControl::MiniMap;
    if (onMaps) {
        if (MapController* map = _bigMap.Get())
            map->RegistIcon(id, position, rotationY, *config, *color);
        if (MapController* map = _miniMap.Get())
            map->RegistIcon(id, position, rotationY, *config, *color);
    }
    if (inGameView)
        RegisterGameViewMark(id, position, rotationY, *config, *color, category);
    // Remembers the place at registration; LateUpdate sends it again each frame, with a rotation
    // of 0.
    if (config->AutoUpdate)
        _autoUpdateMarks[id] = position;
}

// The watched player is at distance 0 from itself by definition, whatever position is passed.
float MarkController::DistanceToWatched(int32_t id, Vec3 position) const {
    return id == _localPlayerIndex ? 0.0f : Length(position - _localPlayerPosition);
}

void MarkController::RegisterGameViewMark(int32_t id, Vec3 position, float rotationY, const MarkConfig& config,
                                          const MarkColorConfig& color, ZQMarkColorCategory category) {
    // Stored before the distance is worked out, and even when there is no game view, because marks
    // registered later are measured from it.
    if (id == _localPlayerIndex)
        _localPlayerPosition = position;
    GameViewMarkController* gameView = _gameViewController.Get();
    if (!gameView)
        return;
    gameView->RegisterGameViewMark({id, position, rotationY, DistanceToWatched(id, position), config, color});
    // Puts the teammate among the ids whose temporary types LateUpdate counts down. An id outside
    // this set can have a revert entry, but its count does not advance.
    if (IsTeammateType(category) && !_markAutoRevertTasks.contains(id) && Owner().IsActive())
        _markAutoRevertTasks.insert(id);
}

// Landmarks go to the big map alone and carry a text id in place of a colour and a rotation, so
// just the Landmark type's configuration is needed.
void MarkController::RegisterLandmark(int32_t id, Vec3 position, int32_t textID) {
    const MarkConfig* config = nullptr;
    if (!_init || !_config || !_config->TryGetConfig(ZQMarkType::Landmark, config) || !config)
        return;
    if (MapController* map = _bigMap.Get())
        map->RegisterLandmark(id, position, textID, *config);
    if (config->AutoUpdate)
        _autoUpdateMarks[id] = position;
}

void MarkController::UnregisterMark(int32_t id) {
    if (!_init)
        return;
    if (MapController* map = _bigMap.Get())
        map->UnregistIcon(id);
    if (MapController* map = _miniMap.Get())
        map->UnregistIcon(id);
    // Countdown ids are added only when a game view is present, so they are dropped along with the
    // game view's mark.
    if (GameViewMarkController* gameView = _gameViewController.Get()) {
        gameView->UnregisterGameViewMark(id);
        _markAutoRevertTasks.erase(id);
    }
}

void MarkController::UpdateMark(int32_t id, Vec3 position, float rotationY) {
    // The watched player's position is replaced first. Marks updated earlier in the same frame
    // were measured from its previous position, those updated afterwards from the new one.
    if (id == _localPlayerIndex)
        _localPlayerPosition = position;
    const float distance = DistanceToWatched(id, position);
    if (MapController* map = _bigMap.Get())
        map->UpdateMap(id, position, rotationY);
    if (MapController* map = _miniMap.Get())
        map->UpdateMap(id, position, rotationY);
    if (GameViewMarkController* gameView = _gameViewController.Get())
        gameView->UpdateGameViewMark(id, position, rotationY, distance);
}

// Changes the type for good, without a countdown. Control of the new type, not of the former one,
// decides which views are told, and no colour is passed.
void MarkController::ChangeMarkType(int32_t id, ZQMarkType type) {
    const MarkConfig* config = nullptr;
    if (!_config || !_config->TryGetConfig(type, config) || !config)
        return;
    const bool onMaps = config->Control != Gameplay::ZQ::ZQMarkTypeControl::GameView;
    const bool inGameView = config->Control != Gameplay::ZQ::ZQMarkTypeControl::MiniMap;
    if (onMaps) {
        if (MapController* map = _bigMap.Get())
            map->ChangeType(id, *config);
        if (MapController* map = _miniMap.Get())
            map->ChangeType(id, *config);
    }
    if (inGameView) {
        if (GameViewMarkController* gameView = _gameViewController.Get())
            gameView->ChangeMarkType(id, *config);
    }
}

// Changes the type for a limited time. A type without AutoRevert is refused outright, so the mark
// keeps its present type. A second call for the same id replaces the entry and restarts its count.
void MarkController::ChangeMarkType(int64_t frame, int32_t id, ZQMarkType type) {
    const MarkConfig* config = nullptr;
    if (!_config || !_config->TryGetConfig(type, config) || !config || !config->AutoRevert)
        return;
    // The end is fixed here: a change at frame 100 with a RevertFrame of 40 gets TargetFrame 140,
    // and the 40th AutoChangeBack is the first to reach it.
    _markAutoRevertDatas[id] = AutoChangeData{frame, frame, frame + config->RevertFrame, type, config->RevertType};
    ChangeMarkType(id, type);
}

// Advances one id's countdown by a single step. The entry is not erased at the end: once
// CurrentFrame has passed TargetFrame, the test below leaves it idle until a new change overwrites
// it.
void MarkController::AutoChangeBack(int32_t id) {
    const auto found = _markAutoRevertDatas.find(id);
    if (found == _markAutoRevertDatas.end() || found->second.CurrentFrame > found->second.TargetFrame)
        return;
    AutoChangeData data = found->second;
    data.CurrentFrame += 1;
    // Uses the overload without a frame, so that the revert does not begin a countdown of its own.
    if (data.CurrentFrame >= data.TargetFrame)
        ChangeMarkType(id, data.RevertType);
    _markAutoRevertDatas[id] = data;
}

void MarkController::LateUpdate() {
    // The revert tasks count rendered frames, whatever the logic frame.
    const std::vector<int32_t> tasks(_markAutoRevertTasks.begin(), _markAutoRevertTasks.end());
    // Both loops run over copies, so a call that adds or removes an id cannot invalidate the
    // iteration. An id removed midway is still visited in this frame.
    for (const int32_t id : tasks)
        AutoChangeBack(id);
    const std::vector<std::pair<int32_t, Vec3>> marks(_autoUpdateMarks.begin(), _autoUpdateMarks.end());
    for (const auto& [id, position] : marks)
        UpdateMark(id, position, 0);
    // The markers just placed again step aside from each other, whichever of the two runs first in the frame.
    if (GameViewMarkController* gameView = _gameViewController.Get())
        gameView->SeparateMarks();
}

void MarkController::UpdateDeadArea(Vec3 center, float radius) {
    if (MapController* map = _bigMap.Get())
        map->UpdateRing(center, radius);
    if (MapController* map = _miniMap.Get())
        map->UpdateRing(center, radius);
}

void MarkController::UpdateSafeArea(Vec3 center, float radius) {
    if (MapController* map = _bigMap.Get())
        map->UpdateSafeArea(center, radius);
    if (MapController* map = _miniMap.Get())
        map->UpdateSafeArea(center, radius);
}

void MarkController::UpdateRingTime(int32_t countdownFrame) {
    if (MapController* map = _miniMap.Get())
        map->UpdateRingTime(countdownFrame);
}

void MarkController::MapActive() {
    if (MapController* map = _bigMap.Get())
        map->ShowHideMap();
}

void MarkController::MapActive(bool isHidden) {
    if (MapController* map = _bigMap.Get())
        map->ShowHideMap(isHidden);
}

// Moving to a player already in _teammate keeps the marks, since the team is the same. For another
// team the old marks are removed before the new ones are registered, or an id found in both would
// lose its new mark.
void MarkController::ChangeSpectatingPlayer(int32_t index, const std::vector<MarkRegisterData>& teammate) {
    if (!_teammate.contains(index)) {
        const auto former = _teammate;
        for (const auto& [id, category] : former)
            UnregisterMark(id);
        // Cleared before RegisterMarks, which fills it again with the new team.
        _teammate.clear();
        RegisterMarks(teammate);
    }
    if (_config) {
        if (MapController* map = _bigMap.Get())
            map->ChangeLocalPlayerIndex(index, *_config, teammate);
        if (MapController* map = _miniMap.Get())
            map->ChangeLocalPlayerIndex(index, *_config, teammate);
    }
    if (GameViewMarkController* gameView = _gameViewController.Get())
        gameView->ChangeSpectatingPlayer(index);
    _localPlayerIndex = index;
}

// Resolves a teammate's category to its colour. It returns false, with config null, for an id not
// registered as a teammate or when there is no table.
bool MarkController::TryGetTeammateColorConfig(int32_t index, const MarkColorConfig*& config) {
    config = nullptr;
    const auto found = _teammate.find(index);
    if (found == _teammate.end() || !_config)
        return false;
    return _config->TryGetColorConfig(found->second, config) && config;
}

void MarkController::Describe(Schema& schema) {
    schema("Config", _config)("BigMap", _bigMap)("MiniMap", _miniMap)("GameViewController", _gameViewController);
}

} // namespace Dravik::ZQ
