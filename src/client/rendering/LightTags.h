#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/shading/PropertyBlock.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {
class Light;
class LightProbes;
class Material;
class ReflectionProbe;
class Texture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Registers its object's light under an id from 0 to 15, so that looks can find and adjust it. The last one enabled
/// owns its slot; an id outside the slots registers nothing.
class TagAdjustLight final : public Component {
public:
    static constexpr int kSlots = 16;
    int TagId = 0;

    static TagAdjustLight* Find(int tagId);

    Engine::Light* GetLight() const { return _targetLight; }
    Color GetSourceColor() const { return _source_Color; }
    float GetSourceIntensity() const { return _source_Intensity; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool HasSlot() const { return TagId >= 0 && TagId < kSlots; }

    static std::array<Ref<TagAdjustLight>, kSlots>& lightGroup();

    Ref<Engine::Light> _targetLight;
    Color _source_Color = Color::White;
    float _source_Intensity = 1;
};

/// Registers its object's reflection probe while it is enabled, so that looks can scale every probe at once from the
/// intensity that each had when its tag woke.
class TagAdjustReflection final : public Component {
public:
    /// Set by the looks' adjust-light element; RefreshAllIntensity puts it in force.
    static inline float globalReflectionScale = 1;

    /// Every registered probe's intensity becomes the scale times its own starting intensity, in registration order.
    static void RefreshAllIntensity();
    /// The enabled tags, in the order they were enabled.
    static const std::vector<Ref<TagAdjustReflection>>& Registered();

    Engine::ReflectionProbe* GetProbe() const { return _targetProbe; }
    float GetSourceIntensity() const { return _sourceIntensity; }

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    static std::vector<Ref<TagAdjustReflection>>& listReflection();

    Ref<Engine::ReflectionProbe> _targetProbe;
    float _sourceIntensity = 1;
};

/// Publishes the forward axis of its object as "_MainLtDir", on enabling and then each frame while IsUpdate is set.
/// Disabled, as when its scene goes, it takes the direction back, and the shaders light the next scene by its own
/// light.
class MainLightTag final : public Component {
public:
    bool IsUpdate = true;

    void RefreshLightDir();
    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { RefreshLightDir(); }
    void OnDisabled() override;
    void Update() override {
        if (IsUpdate)
            RefreshLightDir();
    }

    Ref<SceneObject> _tfm;
    Vec3 _mainLtDir{0, -1, 0};
    static inline const Engine::PropertyId _id_MainLtDir{"_MainLtDir"};
};

/// Swaps the baked light, the light probes, the sky and sets of objects for another weather while it is enabled;
/// optionally puts the old one back.
class WeatherSwitch final : public Component {
public:
    /// One lightmap's pictures.
    struct LightBakeData {
        std::shared_ptr<Engine::Texture> Finalcolor;
        std::shared_ptr<Engine::Texture> Shadowmask;
        std::shared_ptr<Engine::Texture> Directional;

        void Describe(Schema& schema);
    };

    bool IsRestoreOnDisable = false;
    std::shared_ptr<Engine::Material> NewSkyMat;
    /// None keeps the probes in force.
    std::shared_ptr<Engine::LightProbes> NewLightProbeAsset;
    /// By lightmap index.
    std::vector<LightBakeData> NewLightmapData;
    std::vector<Ref<SceneObject>> CloseGroup;
    std::vector<Ref<SceneObject>> NewGroup;

    void SwtichWeather();
    void RestoreWeather();
    void GetOldWeather();
    /// Gives the lightmaps in force the pictures of the list, as far as both reach, and makes them directional.
    static void SetLightmap(const std::vector<LightBakeData>& list);

    void Describe(Schema& schema) override;

private:
    void Awake() override {
        if (IsRestoreOnDisable)
            GetOldWeather();
    }
    void OnEnabled() override { SwtichWeather(); }
    void OnDisabled() override {
        if (IsRestoreOnDisable)
            RestoreWeather();
    }

    /// Whether the lightmaps in force are still the ones this weather put in.
    bool LightmapsInForce() const;

    std::shared_ptr<Engine::Material> _old_SkyMat;
    std::shared_ptr<Engine::LightProbes> _old_Probe;
    std::optional<std::vector<LightBakeData>> _list_Oldmap;
};

} // namespace Dravik::ZQ
