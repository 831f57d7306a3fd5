#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/lighting/Projector.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "foundation/common/TypeName.h"

#include <string>

namespace Dravik::ZQ {

/// Feeds the first T below its object; without one it says so once and switches itself off.
template <class T>
class ChildrenComponentBase : public Component {
protected:
    T* Target() {
        if (!_target)
            _target = Owner().FindInChildren<T>(Inactive::Include);
        return _target;
    }

    void Start() override {
        if (Target())
            return;
        FuncWarnNoTarget("No " + ShortTypeName(typeid(T)) + " InChildren");
        SetEnabled(false);
    }

private:
    static void FuncWarnNoTarget(const std::string& text);

    Ref<T> _target;
};

/// Tells its mesh's shader how far a timed effect has come, from 0 to 1, in physics steps.
class MeshProgress final : public ChildrenComponentBase<Engine::MeshRenderer> {
public:
    float Progresstime = 1;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void FixedStep() override;

    float realtime = 0;
    float progress = 0;
};

/// The same in seconds, up to its duration, each frame.
class MeshProgressOneSec final : public ChildrenComponentBase<Engine::MeshRenderer> {
public:
    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { _realtime = 0; }
    void Update() override;

    float _progresstime = 1;
    float _realtime = 0;
};

/// Hands the object's local scale to its mesh's shader, for textures that keep their size.
class InteractiveUV final : public ChildrenComponentBase<Engine::MeshRenderer> {
private:
    void Update() override;
};

/// Tells its particles' shader the height at which they meet the ground.
class FakeSoftParticle final : public ChildrenComponentBase<Engine::ParticleSystem> {
private:
    void OnEnabled() override;
};

/// Sizes its projector once, on enabling, by the mean of the object's X and Z scale.
class ProjectorScale final : public ChildrenComponentBase<Engine::Projector> {
private:
    void OnEnabled() override;
};

/// Sizes its projector by the object's X scale in every frame, and tells the projector's shader that scale, so that a
/// growing ring keeps the width of its line.
class ProjectoRealTimeScale final : public ChildrenComponentBase<Engine::Projector> {
private:
    void Update() override;
};

/// Gives its object a position constraint with one empty source, active and locked, and then takes itself away: an
/// author's shortcut. A new constraint rests where the object stands; a constraint that the object already has is set
/// up instead, keeping its axes and rest position.
class PosConstraint final : public Component {
private:
    void Awake() override;
};

/// Tells every skinned mesh below it the height of this object.
class SkinMeshPosition final : public Component {
private:
    void OnEnabled() override;
};

} // namespace Dravik::ZQ
