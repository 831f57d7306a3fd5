#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"

#include <vector>

namespace Dravik::Engine {

/// Lets chains of bones, such as hair, tails and capes, swing behind their model. Each bone turns towards its first
/// child, which is a mass on a spring; bones keep their lengths. Clips should leave these bones alone.
class BoneCloth final : public Component {
public:
    /// The first bone of each chain; the component's own object if this is empty.
    std::vector<Ref<SceneObject>> Roots;
    /// How hard a bone is pulled back to its rest pose: the spring's angular frequency, per second.
    float Stiffness = 12;
    /// How fast a swing dies down, per second.
    float Damping = 8;
    Vec3 Gravity{0, -3, 0};
    /// How far a bone may bend from its rest pose, in degrees.
    float MaxAngle = 60;

    void Describe(Schema& schema) override;

private:
    struct Running;

    struct Link {
        Ref<SceneObject> Bone;
        Ref<SceneObject> Tip;
        Quat Rest;
        Vec3 TipPosition;
        Vec3 TipVelocity{0};
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void AddChain(SceneObject* bone);
    void Simulate();
    void Swing(Link& link, float seconds) const;

    /// Parents before their children.
    std::vector<Link> _links;
};

} // namespace Dravik::Engine
