#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <array>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class Light;
class Material;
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

/// Publishes the forward axis of its object as "_MainLtDir", on enabling and then each frame while IsUpdate is set.
class MainLightTag final : public Component {
public:
    bool IsUpdate = true;

    void RefreshLightDir();
    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { RefreshLightDir(); }
    void Update() override {
        if (IsUpdate)
            RefreshLightDir();
    }

    Vec3 _mainLtDir{0, -1, 0};
};

/// Swaps the sky and sets of objects for another weather while it is enabled; optionally puts the old one back.
class WeatherSwitch final : public Component {
public:
    bool IsRestoreOnDisable = false;
    std::shared_ptr<Engine::Material> NewSkyMat;
    std::vector<Ref<SceneObject>> CloseGroup;
    std::vector<Ref<SceneObject>> NewGroup;

    void SwtichWeather();
    void RestoreWeather();
    void GetOldWeather();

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

    std::shared_ptr<Engine::Material> _old_SkyMat;
};

} // namespace Dravik::ZQ
