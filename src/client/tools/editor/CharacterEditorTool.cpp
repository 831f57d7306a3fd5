/*
 * Previews a character's actions outside a battle. StartUp loads the table, CreateCharacter builds
 * the avatar, and SetAction caches what the chosen action needs: spheres for its boxes, a path of
 * positions and projectile views. Update then turns the frame counter into _state.FrameInAction
 * and _fraction, writes the timeline, and drives position, boxes, projectiles and animation from
 * them; while paused, OnTimelineChanged supplies the frame instead. ResetCharacterData refreshes
 * the caches after the data of the current action was edited. Spheres, cancel rows and projectile
 * indexes are borrowed and must be given back.
 */
#include "client/tools/editor/CharacterEditorTool.h"

#include "battle/data/GameConstants.h"
#include "client/assets/pools/ReusePools.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/tools/editor/ActionUtility.h"
#include "client/tools/editor/EditorWidgets.h"
#include "client/view/ActionAnimationComponent.h"
#include "client/view/GhostEffect.h"
#include "client/view/PlayerController.h"
#include "client/view/ProjectileViews.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionSet.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "net/records/BattleRecords.h"

#include <fmt/format.h>

namespace Dravik::ZQ::CharacterEditor {

using namespace Gameplay::ZQ::GameData;
using GameCore::FrameFraction;
using GameCore::FrameUnit;

namespace {

constexpr Color kHitColor{1.0f, 0.25f, 0.25f, 0.45f};
constexpr Color kHurtColor{0.25f, 0.75f, 0.35f, 0.35f};

/// The editor's frame test: both ends of the interval count.
bool InInterval(const EditorFrameInterval& interval, int64_t frame) {
    const int64_t start = interval.StartFrame.LogicFrame();
    // Start 10 with duration 5 covers frames 10 through 15, which is six frames, and a duration of
    // 0 still covers one.
    return start <= frame && frame <= start + interval.Duration.LogicFrame();
}

Vec3 ToVector(const EditorFixVec3& value) {
    return {static_cast<float>(value.X.Source()), static_cast<float>(value.Y.Source()),
            static_cast<float>(value.Z.Source())};
}

/// Puts a sphere of the box display at a box of the action, in the character's space.
void PlaceSphere(SceneObject& sphere, const EditorFixSphere& range, const Color& color) {
    // Hit and hurt boxes draw on the same pool, so the colour is set at each placement; a reused
    // sphere may still have the other kind's.
    if (auto* renderer = sphere.GetComponent<Engine::MeshRenderer>())
        renderer->Overrides.SetColor("_Color", color);
    // The scale is relative to the sphere's own collider: a box radius of 1.5 on a collider of
    // radius 0.5 gives scale 3. Without a usable collider radius, the box radius itself is the
    // scale.
    float baseRadius = 1;
    if (const auto* collider = sphere.GetComponent<Engine::SphereCollider>(); collider && collider->Radius() > 0)
        baseRadius = collider->Radius();
    sphere.SetLocalPosition(ToVector(range.Position));
    sphere.SetLocalScale(Vec3(static_cast<float>(range.Radius.Source()) / baseRadius));
}

Quat YawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3{0, 1, 0});
}

} // namespace

// Defaulted in this file, where the included types are complete; a smart pointer to a type that is
// only declared could not be destroyed.
CharacterEditorTool::CharacterEditorTool() = default;
CharacterEditorTool::~CharacterEditorTool() = default;

// Loading.

void CharacterEditorTool::Start() {
    StartRoutine(StartUp());
}

// Later steps wait for the table, and _isLoaded is set last, because the menu reads
// CharacterActions as soon as it sees that flag.
Engine::Routine CharacterEditorTool::StartUp() {
    co_yield LoadTable();
    // These are the free projectile indexes; RebuildProjectiles takes them from the front and puts
    // them back at the end.
    for (int32_t index = 0; index < kMaxProjectiles; ++index)
        _entityIndexes.push_back(index);
    // The tool follows the display; drawing runs at about 30 frames a second.
    if (auto* window = Engine::Window::Current()) {
        // The lower bound of 1 covers a display that reports no rate. At 144 Hz the render
        // interval is 144 / 30 = 4, or 36 drawn frames a second; at 20 Hz the division gives 0 and
        // the interval is raised to 1.
        const int refresh = std::max(window->DisplayRefreshRate(), 1);
        Engine::Time::SetFrameCap(refresh);
        window->SetVerticalSync(false);
        Engine::Time::SetRenderInterval(std::max(refresh / 30, 1));
    }
    _isLoaded = true;
}

Engine::Routine CharacterEditorTool::LoadTable() {
    // Emptied before the wait, so nobody finds actions of the old table while the new one loads.
    // Without a table the dictionary simply stays empty.
    _characterActionDataDic.clear();
    if (!_table)
        co_return;
    co_yield _table->InitializeTable();
    FillTable();
}

void CharacterEditorTool::FillTable() {
    _characterActionDataDic.clear();
    // Groups the actions by the character they link to. An action whose link does not resolve is
    // dropped, and a character with no actions gets no entry at all.
    for (ScriptableActionData* action : DataTable::GetDataArray<ScriptableActionData>()) {
        if (const auto* character = action->EditorData.CharacterData.Get())
            _characterActionDataDic[character->ID()].push_back(action);
    }
}

void CharacterEditorTool::ReInitializeTable(int32_t characterID, std::function<void(const ActionDatas&)> callback) {
    StartRoutine(ReInitialize(characterID, std::move(callback)));
}

// The callback is taken by value because the routine goes on after its caller has returned; a
// reference could outlive its function.
Engine::Routine CharacterEditorTool::ReInitialize(int32_t characterID,
                                                  std::function<void(const ActionDatas&)> callback) {
    // While this flag is up, Update leaves boxes, projectiles and animation alone, since the
    // action data may be changing under them.
    _isReinitialize = true;
    co_yield LoadTable();
    _isReinitialize = false;
    const auto found = _characterActionDataDic.find(characterID);
    // When the character has no actions after the reload, the callback is not called. The list
    // passed to it belongs to the dictionary and holds only until the next load.
    if (found != _characterActionDataDic.end() && callback)
        callback(found->second);
}

// The character.

const CharacterEditorTool::ActionDatas*
CharacterEditorTool::CreateCharacter(CharacterData& characterData, std::function<void(int32_t)> onCharacterCreated) {
    // The collider pool hangs under the character, so it is moved back to its root first;
    // destroying the character would otherwise take the pool and its spheres along.
    if (auto* character = _playerTransform.Get()) {
        if (auto* pool = _colliderPool.Get(); pool && _colliderRoot)
            pool->Owner().SetParent(_colliderRoot.Get(), Engine::Keep::LocalPose);
        character->Destroy();
        _playerController = nullptr;
        _playerTransform = nullptr;
        _actionAnimationComponent = nullptr;
        _ghostEffectController = nullptr;
    }
    if (_playerControllerBase) {
        SceneObject& made = Engine::Instantiate(_playerControllerBase->Root());
        // The copy is switched on explicitly, so the template itself may be kept inactive.
        made.SetActive(true);
        auto* controller = made.GetComponent<PlayerController>();
        if (!controller) {
            FuncError("The character template has no PlayerController");
            made.Destroy();
        } else {
            _playerController = controller;
            Net::PlayerCustomData player;
            player.CharacterID = characterData.ID();
            const auto* outfit = characterData.EditorData.DefaultOutfitID.Get();
            // Only the first of the four places is filled from the data: a default outfit 301
            // gives {301, -1, -1, -1}, and no default gives -1 there too.
            player.OutfitIDs = std::vector<int32_t>{outfit ? outfit->ID() : -1, -1, -1, -1};
            // 0 stands for a character without an idle action; it reaches both the ghost effect
            // and the caller's callback.
            const int32_t idle =
                characterData.EditorData.IdleActionID.Get() ? characterData.EditorData.IdleActionID.Get()->ID() : 0;
            const int32_t characterID = characterData.ID();
            // The avatar may arrive after the tool or the new object has been destroyed, so the
            // callback holds both as Refs and tests them. The IDs are copied, which keeps the
            // callback independent of `characterData`.
            controller->InitializeEditor(
                player, [self = Ref<CharacterEditorTool>(this), object = Ref<SceneObject>(&made), characterID, idle,
                         onCharacterCreated = std::move(onCharacterCreated)](SceneObject* avatar) {
                    auto* tool = self.Get();
                    auto* character = object.Get();
                    // A failed load reports no avatar: nothing more is set up, and nobody hears of it.
                    if (!tool || !character || !avatar)
                        return;
                    // Until this assignment there is no character for the rest of the tool: Update
                    // moves nothing, and PlayFrameEvents starts neither effects nor sounds.
                    tool->_playerTransform = character;
                    character->SetParent(&tool->Owner(), Engine::Keep::LocalPose);
                    // Each component gets the avatar before it is initialised with an ID.
                    if (auto* animation = character->GetComponent<ActionAnimationComponent>()) {
                        animation->InitializeAvatar(*avatar);
                        animation->Initialize(characterID);
                        tool->_actionAnimationComponent = animation;
                    }
                    if (auto* ghost = character->GetComponent<GhostEffectController>()) {
                        ghost->InitializeAvatar(*avatar);
                        ghost->Initialize(idle);
                        tool->_ghostEffectController = ghost;
                    }
                    // Under the character, the spheres' local positions are in its space, so the
                    // boxes move and turn with it.
                    if (auto* pool = tool->_colliderPool.Get())
                        pool->Owner().SetParent(character, Engine::Keep::LocalPose);
                    // Called last, because the menu answers with SetAction, which uses the ghost
                    // effect and the collider pool set up above.
                    if (onCharacterCreated)
                        onCharacterCreated(idle);
                });
        }
    }
    // This returns without waiting for the avatar. The pointer leads into the dictionary, so a
    // table reload makes it invalid; null means the character has no actions.
    const auto found = _characterActionDataDic.find(characterData.ID());
    return found == _characterActionDataDic.end() ? nullptr : &found->second;
}

// The action.

void CharacterEditorTool::RestartCounter() {
    // Playback begins again from zero; SetAction, a changed animation and the end of a loop all
    // come through here.
    _frameCounter = GameCore::FrameCounter::Create(FrameFraction::Zero, GameCore::GameConstants::TicksPerFrameUnit,
                                                   _frameUnitPerFrame);
}

SceneObject* CharacterEditorTool::SetAction(ActionData& data) {
    // Choosing the current action again neither restarts nor rebuilds anything. Edits to its data
    // are picked up by ResetCharacterData instead.
    if (_actionData && _actionData->ID() == data.ID())
        return _colliderPool ? &_colliderPool->Owner() : nullptr;
    _state = GameCore::ActionState(0, data.ID(), 0, 0);
    _actionData = &data;
    // Remembered so that ResetCharacterData can tell whether the clip was exchanged.
    _animation = data.EditorData.Animation.Address;
    _currentClipTotalFrame = static_cast<float>(data.EditorData.TotalFrame.RawValue);
    // Notification is off, so setting the range is not taken for the user moving the slider.
    if (auto* timeline = _timeline.Get())
        timeline->SetRange(0, _currentClipTotalFrame, Engine::Notify::No);
    RestartCounter();
    _isPlay = true;
    if (auto* ghost = _ghostEffectController.Get())
        ghost->UpdatePlayer(data.ID());
    // Effects of the previous action would otherwise run on over the new one.
    for (const int uid : _effectsCache)
        EffectHelper::StopEffect(uid);

    // All old spheres go back before new ones are taken, which lets the pool serve the new action
    // with the same objects.
    for (const Ref<SceneObject>& box : _hurtBoxes)
        if (auto* sphere = box.Get())
            ReturnBox(*sphere);
    for (const Ref<SceneObject>& box : _hitBoxes)
        if (auto* sphere = box.Get())
            ReturnBox(*sphere);
    _hurtBoxes.clear();
    _hitBoxes.clear();
    // The pool may have nothing to give, so this list can end up shorter than the data. Sphere i
    // still stands for box i, and the surplus boxes are not displayed.
    for (size_t i = 0; i < data.EditorData.HurtBoxes.size(); ++i)
        if (SceneObject* sphere = TakeBox())
            _hurtBoxes.emplace_back(sphere);
    for (size_t i = 0; i < data.EditorData.HitBoxes.size(); ++i)
        if (SceneObject* sphere = TakeBox())
            _hitBoxes.emplace_back(sphere);
    PlaceBoxes(true);
    PlaceBoxes(false);

    // Needs the new _currentClipTotalFrame, which sets the length of the path.
    RebuildMotion();
    RebuildProjectiles();
    // SetIsShowManualCancelList ignores a value it already has. Switching off and on again gives
    // the toggle's listeners a real change, so the list can be rebuilt for the new action.
    if (auto* toggle = _manualCancelListToggle.Get()) {
        toggle->SetOn(false);
        toggle->SetOn(true);
    }
    // A row still selected would refer to a cancel of the previous action.
    if (auto* group = _cancelListGroup.Get())
        group->SwitchAllOff();
    return _colliderPool ? &_colliderPool->Owner() : nullptr;
}

// Takes over edits to the current action without leaving the present frame. Only an exchanged
// animation starts playback from the beginning.
void CharacterEditorTool::ResetCharacterData() {
    if (!_actionData)
        return;
    const EditorActionData& data = _actionData->EditorData;
    if (data.Animation.Address != _animation) {
        _animation = data.Animation.Address;
        RestartCounter();
        _state.FrameInAction = 0;
        if (auto* animation = _actionAnimationComponent.Get())
            animation->UpdatePlayer(_state, 0, _frameUnitPerFrame, true);
    }
    // The length is read again before the motion is rebuilt, because the path is computed up to
    // it.
    _currentClipTotalFrame = static_cast<float>(data.TotalFrame.RawValue);
    if (auto* timeline = _timeline.Get())
        timeline->SetRange(0, _currentClipTotalFrame, Engine::Notify::No);
    RebuildMotion();
    RebuildProjectiles();
    if (_isShowManualCancelList)
        SetManualCancelToggleList();
    if (_isShowAutoCancelList)
        SetAutoCancelToggleList();
    // Hit boxes, then hurt boxes: as many spheres as boxes, each at its box.
    const auto match = [this](std::vector<Ref<SceneObject>>& spheres, size_t count) {
        // With three spheres and five boxes, two are taken; with five and three, the last two are
        // returned. Working at the end keeps sphere i paired with box i.
        while (spheres.size() < count) {
            SceneObject* sphere = TakeBox();
            if (!sphere)
                break;
            spheres.emplace_back(sphere);
        }
        while (spheres.size() > count) {
            if (auto* sphere = spheres.back().Get())
                ReturnBox(*sphere);
            spheres.pop_back();
        }
    };
    // ShowBoxes uses a sphere's index to read the data directly, so a list must not be longer than
    // its boxes. The counts are therefore matched before anything is placed.
    match(_hitBoxes, data.HitBoxes.size());
    match(_hurtBoxes, data.HurtBoxes.size());
    PlaceBoxes(false);
    PlaceBoxes(true);
}

SceneObject* CharacterEditorTool::TakeBox() {
    auto* pool = _colliderPool.Get();
    return pool ? pool->Spawn() : nullptr;
}

void CharacterEditorTool::ReturnBox(SceneObject& box) {
    if (auto* pool = _colliderPool.Get())
        pool->Despawn(box);
}

// A box keeps its place relative to the character throughout the action, so this runs only when
// the action or its data changes; ShowBoxes handles the change from frame to frame.
void CharacterEditorTool::PlaceBoxes(bool hurt) {
    if (!_actionData)
        return;
    const EditorActionData& data = _actionData->EditorData;
    auto& spheres = hurt ? _hurtBoxes : _hitBoxes;
    for (size_t i = 0; i < spheres.size(); ++i) {
        auto* sphere = spheres[i].Get();
        if (!sphere)
            continue;
        if (hurt && i < data.HurtBoxes.size())
            PlaceSphere(*sphere, data.HurtBoxes[i].Range, kHurtColor);
        else if (!hurt && i < data.HitBoxes.size())
            PlaceSphere(*sphere, data.HitBoxes[i].Range, kHitColor);
    }
}

void CharacterEditorTool::ShowBoxes(bool hurt) {
    if (!_actionData)
        return;
    const EditorActionData& data = _actionData->EditorData;
    auto& spheres = hurt ? _hurtBoxes : _hitBoxes;
    const bool show = hurt ? _isShowHurtBox : _isShowHitBox;
    for (size_t i = 0; i < spheres.size(); ++i) {
        auto* sphere = spheres[i].Get();
        if (!sphere)
            continue;
        const EditorFrameInterval& interval = hurt ? data.HurtBoxes[i].Interval : data.HitBoxes[i].Interval;
        // The display switch and the interval must both allow it. The frame is the logic frame, so
        // visibility does not change within one.
        sphere->SetActive(show && InInterval(interval, _state.FrameInAction));
    }
}

void CharacterEditorTool::RebuildMotion() {
    // The path starts at the origin; Update turns it by the character's rotation and uses it as a
    // local position.
    if (_actionData)
        ActionUtility::GetMotionPositions(_positions, Vec3{0}, _actionData->EditorData.Motions, _currentClipTotalFrame);
}

void CharacterEditorTool::RebuildProjectiles() {
    // The old previews hand back their indexes first, so that the new spawns can use them again.
    for (ProjectileMovement& projectile : _projectiles) {
        _entityIndexes.push_back(projectile.EntityIndex);
        if (auto* manager = _projectileManager.Get())
            manager->Destroy(GameCore::Entity{projectile.EntityIndex, 0});
    }
    _projectiles.clear();
    if (!_actionData)
        return;
    for (const EditorProjectileSpawn& spawn : _actionData->EditorData.Projectiles) {
        const ScriptableProjectileData* projectile = spawn.ProjectileID.Get();
        if (!projectile)
            continue;
        // Ten views at the most: later spawns get no preview.
        if (_entityIndexes.empty())
            break;
        ProjectileMovement movement;
        // The index is the view's identity towards the projectile manager: spawning, updating and
        // destroying must all name the same entity. If no view is made, the entry stays in the
        // list so that its index is returned at the next rebuild.
        movement.EntityIndex = _entityIndexes.front();
        _entityIndexes.pop_front();
        if (auto* manager = _projectileManager.Get()) {
            if (auto* view = manager->SpawnAlly(0, GameCore::Entity{movement.EntityIndex, 0}, projectile->ID(), {}))
                movement.ProjectileObject = &view->Owner();
        }
        const ScriptableActionData* initial = projectile->EditorData.InitActionID.Get();
        // A spawn on logic frame 12 whose initial action lasts 20 logic frames shows from 12
        // through 32. Without an initial action it shows on frame 12 only and has a single
        // position.
        movement.StartFrame = spawn.Frame.LogicFrame();
        movement.EndFrame = movement.StartFrame + (initial ? initial->EditorData.TotalFrame.LogicFrame() : 0);
        movement.RotateY = static_cast<float>(spawn.RotationY.Source());
        if (initial)
            ActionUtility::GetMotionPositions(movement.Positions, ToVector(spawn.SpawnPosition),
                                              initial->EditorData.Motions,
                                              static_cast<float>(initial->EditorData.TotalFrame.RawValue));
        else
            movement.Positions = {ToVector(spawn.SpawnPosition)};
        _projectiles.push_back(std::move(movement));
    }
}

void CharacterEditorTool::ShowProjectiles() {
    auto* character = _playerTransform.Get();
    // Paths are stored unturned, so the character's present rotation is applied at display time
    // and turning the model turns them too.
    const Quat turn = character ? character->LocalRotation() : Quat{1, 0, 0, 0};
    for (ProjectileMovement& projectile : _projectiles) {
        auto* view = projectile.ProjectileObject.Get();
        if (!view)
            continue;
        const bool shown = _isShowProjectile && projectile.StartFrame <= _state.FrameInAction &&
                           _state.FrameInAction <= projectile.EndFrame;
        view->SetActive(shown);
        if (!shown || projectile.Positions.empty())
            continue;
        // The path has a point per frame unit and is sampled from the spawn's own start.
        const int64_t unit = (_state.FrameInAction - projectile.StartFrame) * _frameUnitPerFrame + _fraction;
        // With 2 units per frame, start frame 12, frame 15 and fraction 1 give unit (15 - 12) * 2
        // + 1 = 7. The clamp holds the last point when the path is shorter; its upper bound is
        // valid because an empty path was skipped above.
        const size_t index = static_cast<size_t>(std::clamp<int64_t>(unit, 0, projectile.Positions.size() - 1));
        if (auto* manager = _projectileManager.Get())
            manager->UpdateProjectile(GameCore::Entity{projectile.EntityIndex, 0}, turn * projectile.Positions[index],
                                      projectile.RotateY);
    }
}

// Each frame.

void CharacterEditorTool::PlayFrameEvents(int64_t frameUnit, bool atStart) {
    if (!_actionData)
        return;
    const EditorActionData& data = _actionData->EditorData;
    auto* character = _playerTransform.Get();
    if (_isShowEffect && character) {
        // When the action loops, effects left from the last pass are stopped and forgotten, or
        // they would pile up with each round.
        if (atStart && !_effectsCache.empty()) {
            for (const int uid : _effectsCache)
                EffectHelper::StopEffect(uid);
            _effectsCache.clear();
        }
        const float speed = _playerController ? _playerController->EffectPlaybackSpeed() : 1.0f;
        for (const EffectEvent& effect : data.Effects) {
            if (effect.Frame != frameUnit || effect.Effect.IsNullOrEmpty())
                continue;
            if (auto pack = Engine::Resources::Find<EffectPack>(effect.Effect.Address)) {
                const int uid = EffectHelper::PlayEffect(*character, pack, {.Speed = speed});
                // An effect that did not start has the empty ID and leaves nothing to stop later.
                if (uid != EffectHelper::EmptyUID)
                    _effectsCache.push_back(uid);
            }
        }
    }
    if (_isShowSound && character) {
        SoundInstance* sound = _playerController ? _playerController->GetSoundInstance() : nullptr;
        for (const AudioEvent& audio : data.Audios) {
            if (audio.Frame != frameUnit || !sound)
                continue;
            // Both parameters are set before Play so that they apply from the start of the sound.
            sound->SetParameterByName("StartOffset", audio.StartOffset);
            sound->SetParameterByName("State", audio.State);
            sound->Play();
        }
    }
}

void CharacterEditorTool::Update() {
    if (_isPlay && _actionData) {
        FrameFraction position = _frameCounter.CurrentFrame();
        // The comparison is strict, so the unit equal to the total still shows: with a total of
        // 60, units 0 through 60 appear and 61 starts the next loop.
        if (static_cast<float>(position.FrameUnit()) > _currentClipTotalFrame) {
            RestartCounter();
            position = FrameFraction::Zero;
        }
        const int64_t unitsNow = position.FrameUnit();
        // Splits the unit into a logic frame and a rest: with 2 units per frame, unit 7 is frame 3
        // with fraction 1.
        _state.FrameInAction = static_cast<int32_t>(unitsNow / _frameUnitPerFrame);
        _fraction = unitsNow % _frameUnitPerFrame;
        if (auto* timeline = _timeline.Get())
            timeline->SetValue(static_cast<float>(unitsNow), Engine::Notify::No);
        const bool atStart = _state.FrameInAction == 0;
        if (atStart) {
            if (auto* ghost = _ghostEffectController.Get()) {
                // A loop brings the same action ID again; sending -1 first puts a different ID
                // between the two rounds.
                ghost->UpdatePlayer(-1);
                ghost->UpdatePlayer(_state.ActionDataID);
            }
        }
        const int64_t unit = static_cast<int64_t>(_state.FrameInAction) * _frameUnitPerFrame + _fraction;
        // Several updates can fall into one unit. Without this test an effect or sound on that
        // unit would start again at each of them.
        if (unit != _lastPlayedUnit) {
            PlayFrameEvents(unit, atStart);
            _lastPlayedUnit = unit;
        }
    }
    // The position below follows the slider's value, both in playback and while the user drags it.
    const float shown = _timeline ? _timeline->Value() : 0;
    if (auto* text = _currentFrame.Get())
        text->SetValue(fmt::format("{}", shown));
    auto* character = _playerTransform.Get();
    // Raised to zero before the cast, because converting a negative float to an unsigned type is
    // undefined.
    const size_t entry = static_cast<size_t>(std::max(shown, 0.0f));
    // The path has one entry more than the frame units, so the slider's end is still inside it.
    // Beyond the path the character stays where it was.
    if (character && _actionData && entry < _positions.size())
        character->SetLocalPosition(character->LocalRotation() * _positions[entry]);
    if (!_isReinitialize && _actionAnimationComponent && _actionData) {
        ShowBoxes(true);
        ShowBoxes(false);
        ShowProjectiles();
        // While paused the fraction is passed as 0, so the pose is that of the whole logic frame.
        _actionAnimationComponent->UpdatePlayer(_state, _isPlay ? _fraction : 0, _frameUnitPerFrame, false);
    }
}

void CharacterEditorTool::OnTimelineChanged(float value) {
    // During playback the counter decides the frame, so a change of the slider is ignored.
    if (_isPlay)
        return;
    const int64_t unit = static_cast<int64_t>(value);
    _state.FrameInAction = static_cast<int32_t>(FrameUnit::GetLogicFrame(unit));
    _fraction = 0;
}

void CharacterEditorTool::OpenDropdown() {
    if (auto* list = _dropdownList.Get())
        list->SetActive(!list->IsActive());
}

// Display switches.

void CharacterEditorTool::SetIsShowHurtBox(bool on) {
    _isShowHurtBox = on;
    // Applied at once, without waiting for the next Update.
    ShowBoxes(true);
}

void CharacterEditorTool::SetIsShowHitBox(bool on) {
    _isShowHitBox = on;
    ShowBoxes(false);
}

void CharacterEditorTool::SetIsShowProjectile(bool on) {
    _isShowProjectile = on;
    ShowProjectiles();
}

// Cancel lists.

const std::vector<ToggleSetter*> CharacterEditorTool::CancelToggles() const {
    std::vector<ToggleSetter*> toggles;
    for (const Ref<ToggleSetter>& entry : _cancelListToggles)
        if (auto* toggle = entry.Get())
            toggles.push_back(toggle);
    return toggles;
}

void CharacterEditorTool::HideFrameSetters() {
    if (auto* setter = _executeFrameSetter.Get())
        setter->Owner().SetActive(false);
    if (auto* setter = _bufferFrameSetter.Get())
        setter->Owner().SetActive(false);
}

void CharacterEditorTool::ShowManualCancel(size_t index, bool on) {
    // A row remembers only an index, and the action or its list may have changed since, so the
    // index is tested at each call.
    if (!_actionData || index >= _actionData->EditorData.ManualCancels.size())
        return;
    const EditorManualCancel& cancel = _actionData->EditorData.ManualCancels[index];
    const auto show = [&](FrameSetter* setter, const EditorFrameInterval& interval) {
        if (!setter)
            return;
        // The interval is written only when showing. Raw frame units are used throughout, matching
        // the total: start 10 and duration 5 display as 10 to 15.
        if (on)
            setter->SetFrame(interval.StartFrame.RawValue, interval.StartFrame.RawValue + interval.Duration.RawValue,
                             _currentClipTotalFrame);
        setter->Owner().SetActive(on);
    };
    show(_executeFrameSetter.Get(), cancel.ExecuteInterval);
    show(_bufferFrameSetter.Get(), cancel.BufferInterval);
}

void CharacterEditorTool::ShowAutoCancel(size_t index, bool on) {
    if (!_actionData || index >= _actionData->EditorData.AutoCancels.size())
        return;
    const EditorFrameInterval& interval = _actionData->EditorData.AutoCancels[index].Interval;
    // An automatic cancel has one interval, shown in the setter that manual cancels use for
    // execution; the buffer setter is hidden.
    if (auto* setter = _executeFrameSetter.Get()) {
        if (on)
            setter->SetFrame(interval.StartFrame.RawValue, interval.StartFrame.RawValue + interval.Duration.RawValue,
                             _currentClipTotalFrame);
        setter->Owner().SetActive(on);
    }
    if (auto* setter = _bufferFrameSetter.Get())
        setter->Owner().SetActive(false);
}

// Manual and automatic cancels share one set of rows. Existing rows are relabelled, missing ones
// come from the pool and surplus ones go back; `show` is the member called with the row's index
// when it is switched.
template <typename Cancel, typename Show>
void CharacterEditorTool::SetCancelToggleList(const std::vector<Cancel>& cancels, Show show) {
    for (size_t i = 0; i < cancels.size(); ++i) {
        if (_cancelListToggles.size() < i + 1) {
            auto* entry = _cancelDataList ? _cancelDataList->Spawn<ToggleSetter>() : nullptr;
            if (!entry)
                break;
            entry->Owner().MoveToLastSibling();
            _cancelListToggles.emplace_back(entry);
        }
        ToggleSetter* entry = _cancelListToggles[i].Get();
        if (!entry)
            continue;
        const Cancel& cancel = cancels[i];
        std::string name;
        // The two cancel types have different link members, so the branch is chosen at compile
        // time; the other one would not compile.
        if constexpr (std::is_same_v<Cancel, EditorManualCancel>) {
            if (const auto* list = cancel.CancelListID.Get())
                name = list->AssetName();
        } else {
            if (const auto* move = cancel.TargetMoveID.Get())
                name = move->AssetName();
        }
        // A reused row still has the listener of its former entry, which would run next to the new
        // one.
        entry->RemoveListeners();
        entry->SetToggle(name, [this, i, show](bool on) { (this->*show)(i, on); });
    }
    // The pool may have run out, so there can be fewer rows than cancels. Five rows for three
    // cancels give a count of 3, and the last two are returned.
    const size_t count = std::min(cancels.size(), _cancelListToggles.size());
    while (_cancelListToggles.size() > count) {
        ToggleSetter* entry = _cancelListToggles.back().Get();
        _cancelListToggles.pop_back();
        if (!entry)
            continue;
        // If the row being removed is the selected one, its interval is still on display, so the
        // selection and the setters are cleared with it.
        if (auto* toggle = entry->Toggle(); toggle && toggle->IsOn()) {
            if (auto* group = _cancelListGroup.Get())
                group->SwitchAllOff();
            HideFrameSetters();
        }
        entry->RemoveListeners();
        if (_cancelDataList)
            _cancelDataList->Despawn(*entry);
    }
}

void CharacterEditorTool::SetManualCancelToggleList() {
    if (!_isShowManualCancelList || !_actionData)
        return;
    SetCancelToggleList(_actionData->EditorData.ManualCancels, &CharacterEditorTool::ShowManualCancel);
}

void CharacterEditorTool::SetAutoCancelToggleList() {
    if (!_isShowAutoCancelList || !_actionData)
        return;
    SetCancelToggleList(_actionData->EditorData.AutoCancels, &CharacterEditorTool::ShowAutoCancel);
}

void CharacterEditorTool::SetIsShowManualCancelList(bool on) {
    if (on == _isShowManualCancelList)
        return;
    // The setters may show an interval from the other list. Switching off does not remove the
    // rows; the next list shown takes them over.
    HideFrameSetters();
    _isShowManualCancelList = on;
    if (on && _actionData)
        SetManualCancelToggleList();
}

void CharacterEditorTool::SetIsShowAutoCancelList(bool on) {
    if (on == _isShowAutoCancelList)
        return;
    HideFrameSetters();
    _isShowAutoCancelList = on;
    if (on && _actionData)
        SetAutoCancelToggleList();
}

// Model and camera input.

void CharacterEditorTool::OnEnabled() {
    if (auto* camera = Engine::Camera::Main())
        _mainCamera = &camera->Owner();
    // The action set is created once and kept when the tool is disabled, so enabling it again only
    // binds the actions.
    if (!_inputActions && !_inputAsset.empty())
        _inputActions = std::make_unique<Engine::InputActionSet>(Engine::Resources::ReadData(_inputAsset));
    if (!_inputActions)
        return;
    // The action found is stored through the reference, since OnDisabled needs it to unbind. A
    // name the asset lacks leaves null and is passed over.
    const auto bind = [&](Engine::InputAction*& action, std::string_view name, auto method) {
        action = _inputActions->FindAction(name);
        if (action) {
            action->Performed.Add(this, method);
            action->Enable();
        }
    };
    bind(_rotateModelAction, "RotateModelAction", &CharacterEditorTool::OnRotate);
    bind(_resetModelAction, "ResetModelAction", &CharacterEditorTool::OnReset);
    bind(_zoomCameraAction, "ZoomCameraAction", &CharacterEditorTool::OnZoom);
}

void CharacterEditorTool::OnDisabled() {
    const auto unbind = [&](Engine::InputAction*& action, auto method) {
        if (action) {
            action->Performed.Remove(this, method);
            action->Disable();
        }
        // Cleared so that a second disabling finds nothing to remove.
        action = nullptr;
    };
    unbind(_rotateModelAction, &CharacterEditorTool::OnRotate);
    unbind(_resetModelAction, &CharacterEditorTool::OnReset);
    unbind(_zoomCameraAction, &CharacterEditorTool::OnZoom);
}

void CharacterEditorTool::OnRotate(const Engine::ActionContext& context) {
    if (auto* character = _playerTransform.Get()) {
        const float yaw = glm::degrees(glm::eulerAngles(character->LocalRotation()).y);
        character->SetLocalRotation(YawRotation(yaw + context.Read<Engine::Vec2>().x));
    }
}

void CharacterEditorTool::OnReset(const Engine::ActionContext&) {
    if (auto* character = _playerTransform.Get())
        character->SetLocalRotation(Quat{1, 0, 0, 0});
}

void CharacterEditorTool::OnZoom(const Engine::ActionContext& context) {
    // Zooming moves the camera along its own view direction; the field of view is not touched.
    if (auto* camera = _mainCamera.Get())
        camera->SetPosition(camera->Position() + camera->Forward() * context.Read<float>());
}

void CharacterEditorTool::OnDestroyed() {
    // The rows' listeners capture this tool, so they must not stay on toggles that may outlive it.
    for (const Ref<ToggleSetter>& entry : _cancelListToggles)
        if (auto* toggle = entry.Get())
            toggle->RemoveListeners();
    for (const int uid : _effectsCache)
        EffectHelper::StopEffect(uid);
    _effectsCache.clear();
}

void CharacterEditorTool::Describe(Schema& schema) {
    schema("Table", _table)("Timeline", _timeline)("CurrentFrame", _currentFrame)("DropdownList", _dropdownList)(
        "ProjectileManager", _projectileManager)("ColliderRoot", _colliderRoot)("ColliderPool", _colliderPool);
    schema("CancelDataList", _cancelDataList)("ExecuteFrameSetter", _executeFrameSetter)(
        "BufferFrameSetter", _bufferFrameSetter)("CancelListGroup", _cancelListGroup)(
        "ManualCancelListToggle", _manualCancelListToggle)("PlayerControllerBase",
                                                           _playerControllerBase)("InputActions", _inputAsset);
    // Operations are registered under text names, separate from the C++ ones, so renaming a method
    // here must leave its string as it is.
    schema.Operation("SetPlayOrPause", this, &CharacterEditorTool::SetPlayOrPause);
    schema.Operation("StopPlaying", this, &CharacterEditorTool::StopPlaying);
    schema.Operation("OpenDropdown", this, &CharacterEditorTool::OpenDropdown);
    schema.Operation("ResetCharacterData", this, &CharacterEditorTool::ResetCharacterData);
    schema.Operation("OnTimelineChanged", this, &CharacterEditorTool::OnTimelineChanged);
    schema.Operation("SetIsShowEffect", this, &CharacterEditorTool::SetIsShowEffect);
    schema.Operation("SetIsShowSound", this, &CharacterEditorTool::SetIsShowSound);
    schema.Operation("SetIsShowHurtBox", this, &CharacterEditorTool::SetIsShowHurtBox);
    schema.Operation("SetIsShowHitBox", this, &CharacterEditorTool::SetIsShowHitBox);
    schema.Operation("SetIsShowProjectile", this, &CharacterEditorTool::SetIsShowProjectile);
    schema.Operation("SetIsShowManualCancelList", this, &CharacterEditorTool::SetIsShowManualCancelList);
    schema.Operation("SetIsShowAutoCancelList", this, &CharacterEditorTool::SetIsShowAutoCancelList);
}

} // namespace Dravik::ZQ::CharacterEditor
