#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Material;
class MeshRenderer;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// An on-screen joystick: while it is dragged, its point is the pointer's offset from the middle of `Background` over
/// half the background's size, no longer than 1; released, it is zero and `Knob` goes back to the middle.
class MobileInputController final : public Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    Ref<Engine::UIRect> Background;
    Ref<Engine::UIRect> Knob;
    /// Copied from the point in every frame; read them, never write them.
    float Horizontal = 0;
    float Vertical = 0;

    Vec2 PointPosition() const { return _pointPosition; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnDragEnd(const Engine::PointerEvent& event) override;

    void Describe(Schema& schema) override;

private:
    void Update() override;
    void Follow(Vec2 screenPoint);
    void Release();

    Vec2 _pointPosition{0};
};

enum class RefAxis { LocalX, LocalY, LocalZ };
ZQ_ENUM_NAMES(RefAxis, LocalX, LocalY, LocalZ);

/// Turns its object each frame so that one local axis faces the main camera and another follows the camera's up; the
/// horizontal kind turns only about the world's vertical.
class BillboardBase : public Component {
public:
    RefAxis ForwardDir = RefAxis::LocalZ;
    bool IsInverseForward = true;
    RefAxis UpDir = RefAxis::LocalY;
    bool IsInverseUp = false;

    /// Makes the two axes differ when they were authored equal.
    void CheckErrorInput();
    void Initialize();

    void Describe(Schema& schema) override;

protected:
    /// The camera's forward, right and up, flattened onto the ground when the kind asks.
    struct Frame {
        Vec3 F, R, U;
    };

    explicit BillboardBase(bool isHorizontal) : _isHorizontal(isHorizontal) {}
    virtual Ref<Engine::Camera>& SharedCamera() = 0;

private:
    using Routine = void (BillboardBase::*)();

    void OnEnabled() override { Initialize(); }
    void Update() override { (this->*RunBillboard)(); }
    void CheckSwtichFn();
    void Face(const Vec3& forward, const Vec3& up);
    Vec3 Flat(const Vec3& v) const { return _isHorizontal ? Vec3(v.x, 0, v.z) : v; }
    Vec3 Up() const;

    void DoNothing() {}
    void LocalXcamLocalYup();
    void LocalXcamLocalZup();
    void LocalYcamLocalXup();
    void LocalYcamLocalZup();
    void LocalZcamLocalXup();
    void LocalZcamLocalYup();

    bool _isHorizontal;
    Ref<SceneObject> _camTfm;
    float _sF = -1;
    float _sU = 1;
    Routine RunBillboard = &BillboardBase::DoNothing;
};

class BillboardSimple final : public BillboardBase {
public:
    BillboardSimple() : BillboardBase(false) {}

private:
    Ref<Engine::Camera>& SharedCamera() override { return _camMain; }
    static inline Ref<Engine::Camera> _camMain;
};

class BillboardHorizontal final : public BillboardBase {
public:
    BillboardHorizontal() : BillboardBase(true) {}

private:
    Ref<Engine::Camera>& SharedCamera() override { return _camMain; }
    static inline Ref<Engine::Camera> _camMain;
};

/// Gives the image on its object a second set of texture coordinates that runs from 0 to 1 across its sprite, wherever
/// the sprite lies in its atlas.
class UiImageKeepUv final : public Engine::MeshModifier {
public:
    void ModifyMesh(Engine::UIMesh& mesh, const Engine::Rect& area) override;
    void Describe(Schema&) override {}
};

/// Flies a camera with three on-screen joysticks while the showcase has switched to flying.
class CameraJoyCtrl final : public Component {
public:
    Ref<MobileInputController> LeftCtrl;
    Ref<MobileInputController> RightCtrl;
    Ref<MobileInputController> UpCtrl;
    float RotLimit = 0.1f;
    float RotSpeed = 1;
    float MoveLimit = 0.1f;
    float MoveSpeed = 1;
    Ref<SceneObject> TgtTfm;

    static inline bool isCameraCtrl = false;

    void Describe(Schema& schema) override;

private:
    void Update() override;
};

/// Gives each mesh below it a random colour, brightness, alpha and size.
class CombineStarMesh final : public Component {
public:
    bool UseCustomStaticBatch = false;
    bool _isCreateRandomOnStart = false;
    float MaxScale = 1;
    float MinScale = 0;
    float MaxAlpha = 1;
    float MinAlpha = 0;
    float MaxBright = 1;
    float MinBright = 0;
    float MaxLerp = 1;
    float MinLerp = 1;
    Color MainColor = Color::White;
    Color LerpColor = Color::White;

    void CreateRandomStarColorMesh(bool isShareMesh);
    static void SetColorArray(std::vector<Color>& colours, const Color& colour);

    void Describe(Schema& schema) override;

private:
    void Start() override;

    std::vector<Ref<Engine::MeshRenderer>> _filters;
};

/// Removes the sources of meshes that were combined ahead of time.
class CombinedMeshTool final : public Component {
public:
    struct CombinedMeshData {
        std::vector<Ref<Engine::MeshRenderer>> SourceMeshGroup;
        std::shared_ptr<Engine::Material> CombinedMaterial;
        Ref<Engine::MeshRenderer> CombinedMesh;
        void Describe(Schema& schema);
    };
    struct ErrorMeshData {
        std::vector<Ref<Engine::MeshRenderer>> SourceMeshGroup;
        std::shared_ptr<Engine::Material> CombinedMaterial;
        void Describe(Schema& schema);
    };

    std::vector<CombinedMeshData> UserCombinedGroup;
    std::vector<ErrorMeshData> UserErrorGroup;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
};

/// Light-map placements, as the light-map tools write them.
class LightmapUvData final : public Asset {
public:
    struct UvData {
        std::string Name;
        Vec4 ScaleOffset{1, 1, 0, 0};
        float LightmapScale = 1;
        void Describe(Schema& schema);
    };

    std::string SourceSceneName;
    std::vector<UvData> DataGroup;

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
