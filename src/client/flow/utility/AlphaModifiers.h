#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {
class Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The main colour of a material, its property "_Color".
namespace MaterialExtension {
Color GetMainColor(const Engine::Material& material);
void SetMainColor(Engine::Material& material, const Color& colour);
} // namespace MaterialExtension

/// Fades the renderers of its object towards a target alpha at a constant speed, in scaled time, against the alpha
/// their materials had when it was added; destroying it puts that alpha back. A full fade from 0 to 1 takes
/// MaxDuration seconds. It disables itself once it has arrived.
class AlphaModifier : public Component {
public:
    /// Seconds of a full fade.
    float MaxDuration = 0.5f;

    float Alpha() const { return _targetAlpha; }
    /// Sets the target and enables the component.
    void SetAlpha(float alpha);
    /// Target and current at once, without a fade.
    void ForcedSet(float alpha);
    float CurrentAlpha() const { return _currentAlpha; }

    void Describe(Schema& schema) override;

protected:
    virtual void Backup() {}
    virtual void Restore() {}
    virtual void OnSetAlpha(float /*alpha*/) {}

    float _targetAlpha = 1;
    float _currentAlpha = 1;

private:
    void Awake() override { Backup(); }
    void OnDestroyed() override { Restore(); }
    void LateUpdate() override;
};

/// The one mesh renderer on its object; starts at 0 when that renderer is disabled.
class MeshAlphaModifier final : public AlphaModifier {
protected:
    void Backup() override;
    void Restore() override;
    void OnSetAlpha(float alpha) override;

private:
    Ref<Engine::MeshRenderer> _renderer;
    float _originAlpha = 1;
};

/// Every renderer of its kind on its object and below it, inactive ones included.
template <typename TRenderer>
class BaseRenderersAlphaModifier : public AlphaModifier {
protected:
    void Backup() override;
    void Restore() override;
    void OnSetAlpha(float alpha) override;

private:
    std::vector<Ref<TRenderer>> _renderers;
    std::vector<float> _originAlpha;
};

class MeshesAlphaModifier final : public BaseRenderersAlphaModifier<Engine::MeshRenderer> {};
class SkinnedMeshesAlphaModifier final : public BaseRenderersAlphaModifier<Engine::SkinnedMeshRenderer> {};

/// Fades every alpha modifier below it together.
class FadeInOut final : public Component {
public:
    float FadeTime = 0.5f;

    void FadeIn();
    void FadeOut();
    /// Collects the modifiers on the object and its active descendants again, and gives them the last alpha asked.
    void OnReset();

    void Describe(Schema& schema) override;

private:
    void Start() override { OnReset(); }
    void SetAlpha(float alpha);

    std::optional<float> _alpha;
    std::vector<Ref<AlphaModifier>> _alphaModifiers;
};

} // namespace Dravik::ZQ
