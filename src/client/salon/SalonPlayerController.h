#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/state/AnimId.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/Subscription.h"
#include "net/records/BattleRecords.h"

#include <functional>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class Template;
class WalkAgent;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

template <typename T>
class AssetReferenceBase;
class AccessoryRotationConstraintController;
class CharacterDye;
class DestroyHandler;
class LODAnimator;
class ZQEffectAnchor;

/// A salon avatar, the local player's or another player's: an outfit's salon template that walks by the move stick,
/// runs or walks, and shows moving or standing. `CreatePlayer` makes one from a character, an outfit list and dyes.
class SalonPlayerController final : public Component {
public:
    static inline const Engine::AnimId IsMovingHash{"IsMoving"};
    using Callback = std::function<void(SalonPlayerController*)>;

    /// Set once the avatar is fully set up.
    bool AvatarAvailable = false;

    /// Builds an avatar asynchronously from `data`'s character, four outfit attribute ids (outfit, head, back, other;
    /// a missing entry is none) and dyes. The callback gets the avatar, or null when its template would not load or
    /// carries no avatar; it is not called at all when the outfit or its salon template is unknown.
    static void CreatePlayer(const Net::PlayerCustomData& data, Callback callback);

    /// Places the avatar and readies the back accessory's constraint.
    void Initialize(const Vec3& pos);
    /// The stick, already turned by the camera's yaw: up walks along +z, right along +x. The step depends on the
    /// target frame rate, not on the frame's real length.
    void Move(const Vec2& joystickValue);
    void SetMoving(bool moving);
    void SetRun(bool isRun) { _isRun = isRun; }
    void SetPosition(const Vec3& pos);
    /// While enabled, the agent keeps the avatar on the salon's walkable floor.
    void SetNavAgent(bool isEnable);
    void SetNavAgentUpdatePosition(bool value);
    void InitializeDye(const std::vector<int32_t>& dyeIDs);
    /// Fades the avatar out and destroys it, or destroys it at once without a fade; stops hearing the run toggle.
    void Destroy();

    /// Null until the avatar is set up.
    ZQEffectAnchor* Anchor();
    CharacterDye* Dye() const { return _dyeController.Get(); }
    float WalkSpeed() const { return _walkSpeed; }
    float RunSpeed() const { return _runSpeed; }
    bool IsRun() const { return _isRun; }
    /// The avatar's yaw in degrees.
    float Yaw() const;

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    static void OnTemplateLoaded(std::shared_ptr<Engine::Template> made, const Net::PlayerCustomData& data,
                                 int32_t characterDataID, int32_t outfitID, float walkSpeed, float runSpeed,
                                 const Callback& callback);
    void OnSetRun(const bool& isRun) { SetRun(isRun); }
    void ListenToRun();
    void StopListeningToRun();

    float _walkSpeed = 0;
    float _runSpeed = 0;
    Ref<ZQEffectAnchor> _anchor;
    Ref<LODAnimator> _animator;
    Ref<Engine::WalkAgent> _navMeshAgent;
    Ref<DestroyHandler> _destroyHandler;
    Ref<CharacterDye> _dyeController;
    Ref<AccessoryRotationConstraintController> _accessoryRotationConstraintController;
    bool _isRun = true;
    bool _listensToRun = false;

    Subscription _setRunSubscription;
};

} // namespace Dravik::ZQ
