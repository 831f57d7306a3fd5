#pragma once

#include "client/gamedata/EditorRecords.h"
#include "client/host/ClientNames.h"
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
    std::map<AccessoryType, WornAccessory> _accessoryTypeToObj;
    std::map<int32_t, std::unique_ptr<AssetReferenceBase<Engine::Template>>> _loads;
    int32_t _nextLoad = 0;
    Engine::Ref<ZQEffectAnchor> _anchor;
};

} // namespace Dravik::ZQ
