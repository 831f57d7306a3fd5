#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Light;
class Material;
class SceneObject;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

namespace AnimeDataUtility {

/// One curve and the component that it drives: 0 to 2 for x, y, z; 0 to 3 for r, g, b, a or x, y, z, w.
struct CurveData {
    int Order = 0;
    Engine::Curve Curve;

    void Describe(Schema& schema);
};

} // namespace AnimeDataUtility

/// One animated value of a material: it checks the shared material, keeps a start value and writes into a renderer's
/// property block, never into the material.
///
/// An element keeps its start and working values in itself, so two targets whose start values differ need an element
/// asset each.
class MaterialTrackElement : public Asset {
public:
    /// The number of errors found, 0 or 1; records the start value.
    virtual int Initialize(const Engine::Material& myShareMaterial) = 0;
    virtual void UpdateAnime(PropertyBlock& block, float time) = 0;
    virtual void Backup(PropertyBlock& block) = 0;

protected:
    /// Takes the property id; false, with a warning, when the material lacks it.
    bool FindProperty(const Engine::Material& material, const std::string& name, PropertyId& id) const;
};

/// One animated channel of a transform.
class TransformTrackElement : public Asset {
public:
    virtual int Initialize(SceneObject& myTfm) = 0;
    virtual void UpdateAnime(SceneObject& myTfm, float time) = 0;
    virtual void Backup(SceneObject& myTfm) = 0;
};

/// An animated value of some other object; no kind is made yet.
class ObjectTrackElement : public Asset {
public:
    virtual int Initialize(SceneObject& myTfm) = 0;
    virtual void UpdateAnime(float time) = 0;
    virtual void Backup() = 0;
};

class MaterialTrackColor final : public MaterialTrackElement {
public:
    std::string MaterialPropName = "_Color";
    std::vector<AnimeDataUtility::CurveData> CurveGroup;

    int Initialize(const Engine::Material& myShareMaterial) override;
    void UpdateAnime(PropertyBlock& block, float time) override;
    void Backup(PropertyBlock& block) override;
    void Describe(Schema& schema) override;

private:
    Vec4 _workColor{0, 0, 0, 1};
    PropertyId _id_PropName;
    int _countCurve = 0;
    Vec4 _old_Color{0, 0, 0, 1};
};

class MaterialTrackFloat final : public MaterialTrackElement {
public:
    std::string MaterialPropName = "_Color";
    Engine::Curve CurveValue;

    int Initialize(const Engine::Material& myShareMaterial) override;
    void UpdateAnime(PropertyBlock& block, float time) override;
    void Backup(PropertyBlock& block) override;
    void Describe(Schema& schema) override;

private:
    float _workVal = 0;
    PropertyId _id_PropName;
    float _old_Val = 0;
};

class MaterialTrackVector final : public MaterialTrackElement {
public:
    std::string MaterialPropName = "_Color";
    std::vector<AnimeDataUtility::CurveData> CurveGroup;

    int Initialize(const Engine::Material& myShareMaterial) override;
    void UpdateAnime(PropertyBlock& block, float time) override;
    void Backup(PropertyBlock& block) override;
    void Describe(Schema& schema) override;

private:
    Vec4 _workVector{0};
    PropertyId _id_PropName;
    int _countCurve = 0;
    Vec4 _old_Vector{0};
};

/// A local vector of the target driven per component by curves: its start value is kept, and put back on backup.
/// `Get` and `Set` read and write the vector on the target.
template <Vec3 (*Get)(const SceneObject&), void (*Set)(SceneObject&, const Vec3&)>
class TransformTrackVector : public TransformTrackElement {
public:
    std::vector<AnimeDataUtility::CurveData> CurveGroup;

    int Initialize(SceneObject& myTfm) override;
    void UpdateAnime(SceneObject& myTfm, float time) override { Set(myTfm, Step(time)); }
    void Backup(SceneObject& myTfm) override { Set(myTfm, _old); }
    void Describe(Schema& schema) override;

private:
    Vec3 Step(float time);

    Vec3 _old{0};
    Vec3 _work{0};
    int _countCurve = 0;
};

namespace TransformTrackAccess {
Vec3 Position(const SceneObject& target);
void SetPosition(SceneObject& target, const Vec3& value);
Vec3 Euler(const SceneObject& target);
void SetEuler(SceneObject& target, const Vec3& value);
Vec3 Scale(const SceneObject& target);
void SetScale(SceneObject& target, const Vec3& value);
} // namespace TransformTrackAccess

/// The local position, per component.
class TransformTrackPos final
    : public TransformTrackVector<&TransformTrackAccess::Position, &TransformTrackAccess::SetPosition> {};

/// The local Euler angles, per component.
class TransformTrackEuler final
    : public TransformTrackVector<&TransformTrackAccess::Euler, &TransformTrackAccess::SetEuler> {};

/// The local rotation, per quaternion component, written as evaluated.
class TransformTrackQuat final : public TransformTrackElement {
public:
    std::vector<AnimeDataUtility::CurveData> CurveGroup;

    int Initialize(SceneObject& myTfm) override;
    void UpdateAnime(SceneObject& myTfm, float time) override;
    void Backup(SceneObject& myTfm) override;
    void Describe(Schema& schema) override;

private:
    Vec4 _old_Quat{0, 0, 0, 1};
    Vec4 _work_Quat{0, 0, 0, 1};
    int _countCurve = 0;
};

/// The local scale, per axis.
class TransformTrackStretch final
    : public TransformTrackVector<&TransformTrackAccess::Scale, &TransformTrackAccess::SetScale> {};

/// The local scale, as a factor of what it was at the start.
class TransformTrackScale final : public TransformTrackElement {
public:
    Engine::Curve ScaleCurve;

    int Initialize(SceneObject& myTfm) override;
    void UpdateAnime(SceneObject& myTfm, float time) override;
    void Backup(SceneObject& myTfm) override;
    void Describe(Schema& schema) override;

private:
    Vec3 _old_ScaleVect{1};
    Vec3 _base_ScaleVect{1};
};

/// The intensity, colour, range and spot angle of the light on the target, each where its switch is on.
class TransformTrackLight final : public TransformTrackElement {
public:
    bool UseIntensity = true;
    Engine::Curve IntensityCurve;
    bool UseColor = true;
    Engine::Curve ColorR;
    Engine::Curve ColorG;
    Engine::Curve ColorB;
    bool UseRange = false;
    Engine::Curve RangeCurve;
    bool UseSpotAngle = false;
    Engine::Curve SpotAngleCurve;

    int Initialize(SceneObject& myTfm) override;
    void UpdateAnime(SceneObject& myTfm, float time) override;
    void Backup(SceneObject& myTfm) override;
    void Describe(Schema& schema) override;

private:
    Ref<Engine::Light> _targetLight;
    float _old_Intensity = 1;
    float _old_Range = 5;
    Color _old_Color = Color::White;
    float _old_SpotAngle = 30;
    Color _workColor = Color::White;
};

} // namespace Dravik::ZQ
