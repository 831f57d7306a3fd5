#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>

namespace Dravik::Engine {
class Camera;
class Material;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Publishes a force point around a moving character ("_PointForce", "_PointForceParam"), whose strength climbs while
/// it moves and sinks to `MinForce` while it rests; plants bend and glow around it.
class PlayerPointForce final : public Component {
public:
    Ref<SceneObject> ForceCenterTfm;
    Vec3 CenterOffset{0};
    /// Its square is what a frame's movement is compared with.
    float MoveThreshold = 0.1f;
    float ForceRadius = 1;
    float MaxForce = 1;
    float MinForce = 0.2f;
    /// Per frame, not per second.
    float DeltaForce = 0.05f;
    float OffsetMax = 0.5f;
    float AddGlowScale = 1;

    /// Takes the fields again and keeps the strength.
    void SetupParam();
    float Strength() const { return _vectParam.y; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void LateUpdate() override;

    PropertyId _id_PointForce{"_PointForce"};
    PropertyId _id_PointForceParam{"_PointForceParam"};
    float _moveThreshold = 0.01f;
    Vec3 _posForce{0};
    Vec3 _posForce_old{0};
    Vec4 _vectParam{1, 0, 0, 1};
};

/// Maps a world-space picture ("_WorldMapTex") of `WorldSizeX` by `WorldSizeZ` units, from this object's position, onto
/// a plant material. Run from outside.
class PlantMatArea final : public Component {
public:
    std::shared_ptr<Engine::Material> PlantMaterial;
    float WorldSizeX = 10;
    float WorldSizeZ = 10;

    void SetPlantWorldMap();
    /// Tiling and offset only.
    void RefreshParam();
    Vec2 Tiling() const { return _tileVal; }
    Vec2 Offset() const { return _offsetVal; }

    void Describe(Schema& schema) override;

private:
    static inline const PropertyId _id_WorldMapTex{"_WorldMapTex"};
    Vec2 _tileVal{1};
    Vec2 _offsetVal{0};
};

/// Turns a character's eyes towards the pointer through its renderer's "_EyeOffset".
class EyeFocus final : public Component {
public:
    float Focus = 0.05f;
    float ScaleOffset = 0.5f;
    float MaxHorizonVal = 0.4f;
    float MinHorizonVal = -0.4f;
    float MaxVerticalVal = 0.2f;
    float MinVerticalVal = -0.3f;

    Vec3 Offset() const { return _offset; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void LateUpdate() override;

    Ref<Engine::Camera> _camera;
    Ref<Engine::Renderer> _renderer;
    PropertyId _id_EyeOffset{"_EyeOffset"};
    Vec3 _eyeScreenPos{0};
    Vec3 _offset{0};
};

/// Sways fur with noise through the first component of its material's "_FurForce", given back on disable.
class FurForce final : public Component {
public:
    float Frequency = 0;
    float Scale = 0;

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void Update() override;
    void OnDisabled() override;

    std::shared_ptr<Engine::Material> _material;
    PropertyId _id_FurForce{"_FurForce"};
    Vec4 _furParam{0};
};

} // namespace Dravik::ZQ
