#pragma once

#include "engine/core/SceneObject.h"

#include <optional>

#include <vector>

namespace Dravik::Engine {

/// One object that a position constraint follows, and how much.
struct ConstraintSource {
    Ref<SceneObject> Source;
    float Weight = 0;

    void Describe(Schema& schema);
};

/// Moves its object to the weighted average of its sources' world positions plus an offset, once the frame's animation
/// is done. With no weight among the sources the object goes to its rest position instead; both are world positions.
/// While it is unlocked it moves nothing and the rest position and offset follow the object, so that it can be placed.
class PositionConstraint final : public Component {
public:
    std::vector<ConstraintSource> Sources;
    /// 0 leaves the object where its own animation put it, 1 moves it fully.
    float Weight = 1;
    bool IsActive = false;
    bool IsLocked = false;
    Vec3 TranslationAtRest{0};
    Vec3 TranslationOffset{0};
    /// Which world axes the constraint sets; the others keep what the object's own pose gives.
    bool ConstrainX = true;
    bool ConstrainY = true;
    bool ConstrainZ = true;

    /// Takes the present position as both the rest position and the offset from the sources, then locks.
    void Activate();
    /// Where the constraint puts its object now, before the axes and the weight; nothing while it is inactive.
    std::optional<Vec3> Target() const;

    void Describe(Schema& schema) override;

private:
    struct Running;

    void OnEnabled() override;
    void OnDisabled() override;
    void Apply();
    /// Null when no source has any weight.
    std::optional<Vec3> WeightedSources() const;
};

} // namespace Dravik::Engine
