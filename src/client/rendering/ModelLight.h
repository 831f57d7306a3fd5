#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsListener.h"
#include "foundation/text/EnumNames.h"

#include <vector>

namespace Dravik::Engine {
class Light;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

enum class DirType { Direct, Point };
ZQ_ENUM_NAMES(DirType, Direct, Point);

/// A light of the models that read the model-light values: directional by its object's axis, or a point at its
/// position. A global one lights every model that stands in no light volume; the one enabled last is used.
class ModelLightCtrl final : public Component {
public:
    Color LightColor = Color::White;
    Color ShadeMapMulty{0.5f, 0.5f, 0.5f, 1};
    Color ShadeColor = Color::Black;
    /// Sent in the alpha of the light's colour.
    float ShadowAttenFix = 0;
    float Intensity = 1;
    DirType LightType = DirType::Direct;
    bool IsGlobal = false;

    static inline bool isDirtyGlobal = false;
    static std::vector<Ref<ModelLightCtrl>>& listGlobal();

    /// Towards the light, w 0; or the point's position, w 1.
    Vec4 GetRealtimeDir() const;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A volume inside which models take its light; where volumes overlap the highest priority wins.
class ModelLightTrigger final : public Component, public Engine::IPhysicsListener {
public:
    Ref<ModelLightCtrl> TargetLightCtrl;
    int Priority = 0;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void Start() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerExited(Engine::Collider& other) override;
};

/// Hands the light that applies to its model to the model's renderers, blending when it changes.
class ModelLightReciever final : public Component {
public:
    Ref<SceneObject> RenderRoot;
    /// Seconds of a blend to a new light.
    float AnimeLifeTime = 0.25f;
    bool UseOverride = false;
    Ref<ModelLightCtrl> OverrideModelLight;

    void CheckEnterTrigger(ModelLightTrigger& myTrigger);
    void CheckExitTrigger(ModelLightTrigger& myTrigger);

    void Describe(Schema& schema) override;

private:
    struct Values {
        Color LightColor = Color::White;
        Vec4 Dir{0, 1, 0, 0};
        Color ShadeColor = Color::Black;
        Color ShadeMapMulty{0.5f, 0.5f, 0.5f, 1};
    };

    void Awake() override;
    void Update() override;
    void CollectRenderer(SceneObject& myTfm);
    void SetParam(const ModelLightCtrl& myLight);
    void SetParamToEnd();
    void SetupAnime();
    void LerpParam(float myRatio);
    void CheckValidList();
    ModelLightCtrl* GetLastTriggerLight() const;
    static void UpdateGlobalLight();
    static ModelLightCtrl* GetLastGlobal();
    void SetNullLight();
    void SetMatProp();

    std::vector<Ref<Engine::Renderer>> _renderers;
    Ref<ModelLightCtrl> _workLight;
    std::vector<Ref<ModelLightTrigger>> _triggers;
    Values _now, _start;
    bool _isBlending = false;
    float _elapsed = 0;
};

/// Publishes its light's direction and colour for the shaders.
class ModelMainLight final : public Component {
public:
    bool IsUpdate = true;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { Publish(); }
    void Update() override {
        if (IsUpdate)
            Publish();
    }
    void Publish();
};

/// The light of models shown in menus.
class UIModelLightViewer final : public Component {
public:
    Color UIModelAmbient = Color::Black;
    Color UIModelLightColor = Color::White;

    void Describe(Schema& schema) override;

private:
    void Update() override;
};

} // namespace Dravik::ZQ
