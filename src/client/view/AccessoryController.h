#pragma once

#include "client/gamedata/RecordFieldReading.h"
#include "client/host/ClientNames.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>

namespace Dravik::Engine {
class RotationConstraint;
class Template;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableAccessoryData;
}

namespace Dravik::ZQ {

template <typename T>
class AssetReferenceBase;
class ZQEffectAnchor;

/// Dresses a character model with up to three accessories, one of each type, on the model's accessory anchors. Every
/// place that shows a character uses it, each with its own variant of the accessory models.
///
/// A list completes once every accessory in it has: one that cannot be worn is logged and counts as done, so that one
/// bad accessory never holds a character back. A load that ends after its accessory was removed or replaced attaches
/// nothing.
class AccessoryController final : public Engine::Component {
public:
    enum class AccessoryControllerType : int32_t {
        GamePlay = 0,
        Salon = 1,
        UICosmetics = 2,
        Shaowcase = 3,
        Winpose = 4
    };
    using AccessoryType = Gameplay::ZQ::GameData::EditorAccessoryData::AccessoryType;
    using AccessorySetting = Gameplay::ZQ::GameData::EditorAccessoryData::AccessorySetting;
    using Callback = std::function<void()>;

    /// Given to every object of an accessory that draws.
    static constexpr std::string_view AccessoryTag = "Accessory";

    AccessoryController();
    ~AccessoryController() override;

    Event<Engine::RotationConstraint*> OnApplyBackAccessoryEvent;
    Event<> OnRemoveBackAccessoryEvent;
    AccessoryControllerType ControllerType = AccessoryControllerType::GamePlay;

    // On the controller of `target`, which is added when missing. Negative ids are skipped.
    static void ApplyAccessoryByAttrID(Engine::SceneObject& target, AccessoryControllerType controllerType,
                                       int32_t outfitID, std::span<const int32_t> attrIDs, Callback callback);
    static void ApplyAccessory(Engine::SceneObject& target, AccessoryControllerType controllerType, int32_t outfitID,
                               std::span<const int32_t> accessoryIDs, Callback callback);
    static void ChangeAccessory(Engine::SceneObject& target, int32_t outfitID, int32_t accessoryAttrID,
                                Callback callback);
    /// By the number of the type: head 1, back 2, other 3.
    static void RemoveAccessory(Engine::SceneObject& target, int32_t outfitType);

    void ApplyAccessoryByAttrID(int32_t attrID, int32_t outfitID, Callback callback);
    void ApplyAccessory(int32_t accessoryID, int32_t outfitID, Callback callback);
    void ApplyAccessory(const Gameplay::ZQ::GameData::ScriptableAccessoryData& data, int32_t outfitID,
                        Callback callback);
    /// Starts loading one model onto `node`; false, with a line, when the type is taken or there is no model.
    bool TryApplyAccessory(Engine::SceneObject& node, AccessoryType type, const AccessorySetting& setting,
                           Callback callback);
    void RemoveAccessory(AccessoryType accessoryType);
    void RemoveALL();
    /// Wears the developer's test accessories: `_unitTestAttrID` by attribute id and `_unitTestAccessoryID` by data id,
    /// each when not negative, in the default setting.
    void ApplyTest();

    /// What is worn of that type; null while it loads or when nothing is.
    Engine::SceneObject* Worn(AccessoryType type) const;
    bool Holds(AccessoryType type) const { return _accessoryTypeToObj.contains(type); }
    Engine::RotationConstraint* BackRotationConstraint() const;
    ZQEffectAnchor& Anchor();

    void Describe(Engine::Schema& schema) override;

private:
    struct WornAccessory {
        Engine::Ref<Engine::SceneObject> Object;
        /// Tells a load apart from a later one of the same type.
        int32_t Load = 0;
    };

    static AccessoryController& On(Engine::SceneObject& target);
    static void ApplyList(std::span<const int32_t> ids, const Callback& callback,
                          const std::function<void(int32_t, Callback)>& apply);
    void OnLoaded(AccessoryType type, int32_t load, Engine::SceneObject* node, Engine::Template* made,
                  const std::string& address, const Callback& callback);

    Engine::Ref<Engine::RotationConstraint> _backRotationConstraint;
    // The developer inspector's two buttons and the ids its test applies.
    int32_t RemoveALLBtn = 0;
    int32_t ApplyTestBtn = 0;
    int32_t _unitTestAttrID = -1;
    int32_t _unitTestAccessoryID = -1;
    std::map<AccessoryType, WornAccessory> _accessoryTypeToObj;
    std::map<int32_t, std::unique_ptr<AssetReferenceBase<Engine::Template>>> _loads;
    int32_t _nextLoad = 0;
    Engine::Ref<ZQEffectAnchor> _anchor;
};

/// Loosens the back accessory's rotation constraint while the character moves and firms it again when it stands, so
/// that what hangs on the back swings with a run. It binds itself to the model's accessory controller on first use.
class AccessoryRotationConstraintController final : public Engine::Component {
public:
    void Initialize();
    void UpdateMove(bool isMove);
    /// Nothing without a back constraint.
    void SetConstraintWeight(float value);
    void OnApplyBackAccessoryHandler(Engine::RotationConstraint* constraint);
    void OnRemoveBackAccessoryHandler();

    float NormalConstraintWeight() const { return _normalConstraintWeight; }
    float MoveConstraintWeight() const { return _moveConstraintWeight; }
    Engine::RotationConstraint* BackConstraint() const { return _backConstraint.Get(); }

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    float _normalConstraintWeight = 1;
    float _moveConstraintWeight = 1;
    Engine::Ref<Engine::RotationConstraint> _backConstraint;
    Engine::Ref<AccessoryController> _accessoryController;
    bool _isInit = false;
};

/// Tells the battle avatar's back accessory whether the player is running or walking.
class AccessoryComponent final : public PlayerComponentBase {
public:
    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

private:
    Engine::Ref<AccessoryRotationConstraintController> _accessoryRotationConstraintController;
};

} // namespace Dravik::ZQ
