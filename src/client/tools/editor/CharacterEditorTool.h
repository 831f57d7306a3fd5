#pragma once

#include "battle/data/FrameCounter.h"
#include "battle/state/records/CharacterRecords.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class ActionContext;
class InputAction;
class InputActionSet;
class Template;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
class DataTable;
}

namespace Dravik::ZQ {
class ActionAnimationComponent;
class GhostEffectController;
class ObjectReusePool;
class PlayerController;
class ProjectileManager;
} // namespace Dravik::ZQ

namespace Dravik::ZQ::CharacterEditor {

class FrameSetter;
class ToggleSetter;

/// The character action editor: one character with its real view components, and any of its actions played frame by
/// frame without a battle, with the animation, effects and sounds, the motion path, the hit and hurt spheres, the
/// projectiles and the cancel windows. While paused the timeline scrubs. It only reads the game data.
class CharacterEditorTool final : public Component {
public:
    using ActionDatas = std::vector<Gameplay::ZQ::GameData::ScriptableActionData*>;
    using CharacterData = Gameplay::ZQ::GameData::ScriptableCharacterData;
    using ActionData = Gameplay::ZQ::GameData::ScriptableActionData;

    /// A projectile's preview: its view, its window in logic frames (both ends included) and its path.
    struct ProjectileMovement {
        int32_t EntityIndex = 0;
        Ref<SceneObject> ProjectileObject;
        int64_t StartFrame = 0;
        int64_t EndFrame = 0;
        float RotateY = 0;
        std::vector<Vec3> Positions;
    };

    static constexpr int32_t kMaxProjectiles = 10;

    CharacterEditorTool();
    ~CharacterEditorTool() override;

    /// Replaces the character; the result is the character's actions, at once, before its avatar has loaded.
    /// `onCharacterCreated` hears the idle action once the avatar is in, and not when it fails.
    const ActionDatas* CreateCharacter(CharacterData& characterData, std::function<void(int32_t)> onCharacterCreated);
    /// Starts playing the action from its first frame, unless it is the one shown; the result holds the spheres.
    SceneObject* SetAction(ActionData& data);
    /// Applies the current action again after its data changed.
    void ResetCharacterData();
    /// Loads the table again and then hands the character's actions to `callback`.
    void ReInitializeTable(int32_t characterID, std::function<void(const ActionDatas&)> callback);
    void SetPlayOrPause() { _isPlay = !_isPlay; }
    void StopPlaying() { _isPlay = false; }
    void OpenDropdown();
    /// While paused, moves the action to the frame unit the timeline shows.
    void OnTimelineChanged(float value);

    bool IsLoaded() const { return _isLoaded; }
    bool IsPlay() const { return _isPlay; }
    const GameCore::ActionState& State() const { return _state; }
    const ActionData* CurrentAction() const { return _actionData; }
    float CurrentClipTotalFrame() const { return _currentClipTotalFrame; }
    const std::map<int32_t, ActionDatas>& CharacterActions() const { return _characterActionDataDic; }
    SceneObject* Character() const { return _playerTransform.Get(); }
    const std::vector<Ref<SceneObject>>& HitBoxes() const { return _hitBoxes; }
    const std::vector<Ref<SceneObject>>& HurtBoxes() const { return _hurtBoxes; }
    const std::vector<ProjectileMovement>& Projectiles() const { return _projectiles; }
    const std::vector<Vec3>& MotionPositions() const { return _positions; }
    const std::vector<ToggleSetter*> CancelToggles() const;

    bool IsShowEffect() const { return _isShowEffect; }
    void SetIsShowEffect(bool on) { _isShowEffect = on; }
    bool IsShowSound() const { return _isShowSound; }
    void SetIsShowSound(bool on) { _isShowSound = on; }
    bool IsShowHurtBox() const { return _isShowHurtBox; }
    void SetIsShowHurtBox(bool on);
    bool IsShowHitBox() const { return _isShowHitBox; }
    void SetIsShowHitBox(bool on);
    bool IsShowProjectile() const { return _isShowProjectile; }
    void SetIsShowProjectile(bool on);
    bool IsShowManualCancelList() const { return _isShowManualCancelList; }
    void SetIsShowManualCancelList(bool on);
    bool IsShowAutoCancelList() const { return _isShowAutoCancelList; }
    void SetIsShowAutoCancelList(bool on);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void OnDestroyed() override;

private:
    Engine::Routine StartUp();
    Engine::Routine LoadTable();
    Engine::Routine ReInitialize(int32_t characterID, std::function<void(const ActionDatas&)> callback);
    void FillTable();

    void RestartCounter();
    void PlaceBoxes(bool hurt);
    void ShowBoxes(bool hurt);
    void ShowProjectiles();
    void ReturnBox(SceneObject& box);
    SceneObject* TakeBox();
    void RebuildMotion();
    void RebuildProjectiles();
    void PlayFrameEvents(int64_t frameUnit, bool atStart);

    void SetManualCancelToggleList();
    void SetAutoCancelToggleList();
    template <typename Cancel, typename Show>
    void SetCancelToggleList(const std::vector<Cancel>& cancels, Show show);
    void ShowManualCancel(size_t index, bool on);
    void ShowAutoCancel(size_t index, bool on);
    void HideFrameSetters();

    void OnRotate(const Engine::ActionContext& context);
    void OnReset(const Engine::ActionContext& context);
    void OnZoom(const Engine::ActionContext& context);

    // Authored.
    std::shared_ptr<Gameplay::ZQ::GameData::DataTable> _table;
    Ref<Engine::Slider> _timeline;
    Ref<Engine::Text> _currentFrame;
    Ref<SceneObject> _dropdownList;
    Ref<ProjectileManager> _projectileManager;
    Ref<SceneObject> _colliderRoot;
    Ref<ObjectReusePool> _colliderPool;
    Ref<ObjectReusePool> _cancelDataList;
    Ref<FrameSetter> _executeFrameSetter;
    Ref<FrameSetter> _bufferFrameSetter;
    Ref<Engine::ToggleGroup> _cancelListGroup;
    Ref<Engine::Toggle> _manualCancelListToggle;
    std::shared_ptr<Engine::Template> _playerControllerBase;
    /// The content file of the model and camera actions.
    std::string _inputAsset;
    std::unique_ptr<Engine::InputActionSet> _inputActions;

    std::map<int32_t, ActionDatas> _characterActionDataDic;
    Ref<PlayerController> _playerController;
    Ref<SceneObject> _playerTransform;
    Ref<ActionAnimationComponent> _actionAnimationComponent;
    Ref<GhostEffectController> _ghostEffectController;
    Ref<SceneObject> _mainCamera;
    GameCore::ActionState _state;
    ActionData* _actionData = nullptr;
    std::string _animation;
    float _currentClipTotalFrame = 0;
    std::vector<Ref<SceneObject>> _hurtBoxes;
    std::vector<Ref<SceneObject>> _hitBoxes;
    std::vector<Vec3> _positions;
    std::vector<ProjectileMovement> _projectiles;
    std::deque<int32_t> _entityIndexes;
    std::vector<int> _effectsCache;
    std::vector<Ref<ToggleSetter>> _cancelListToggles;
    GameCore::FrameCounter _frameCounter = GameCore::FrameCounter::Default();
    int64_t _frameUnitPerFrame = 3;
    int64_t _fraction = 0;
    int64_t _lastPlayedUnit = -1;
    bool _isPlay = false;
    bool _isReinitialize = false;
    bool _isLoaded = false;
    bool _isShowEffect = true;
    bool _isShowSound = true;
    bool _isShowHurtBox = true;
    bool _isShowHitBox = true;
    bool _isShowProjectile = true;
    bool _isShowManualCancelList = false;
    bool _isShowAutoCancelList = false;
    Engine::InputAction* _rotateModelAction = nullptr;
    Engine::InputAction* _resetModelAction = nullptr;
    Engine::InputAction* _zoomCameraAction = nullptr;
};

} // namespace Dravik::ZQ::CharacterEditor
