/*
 * Plays animation curves onto material properties, transforms and lights. Initialize has to run
 * first: where a curve covers only part of a value it reads the rest from the target, and it
 * samples the curves at time 0 to form the start value. UpdateAnime then samples the curves at the
 * given time and writes the result, and Backup writes the start value back. What Backup restores
 * is therefore the state at time 0 of the curves, which can differ from what the target showed
 * before. Material elements write into a property block, the others into the scene object or its
 * light.
 */
#include "client/scenery/TrackElements.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/shading/Material.h"

namespace Dravik::ZQ {

void AnimeDataUtility::CurveData::Describe(Schema& schema) {
    schema("Order", Order)("Curve", Curve);
}

namespace {

/// Sets the component that each curve names, at `time`; an order outside the value is left out.
template <int N>
void Apply(const std::vector<AnimeDataUtility::CurveData>& group, glm::vec<N, float>& value, float time) {
    // Components without a curve keep what `value` already holds, so callers fill it from the
    // target first. With N = 3, an Order of 1 sets y and an Order of 3 is skipped; when two
    // entries share an Order, the later one in the list wins.
    for (const auto& data : group) {
        if (data.Order >= 0 && data.Order < N)
            value[data.Order] = data.Curve.Evaluate(time);
    }
}

// Lays the rotation out as x, y, z, w, so that an Order of 3 drives w.
Vec4 ToVec4(const Quat& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// The constructor takes w first, so the order changes here: components (0, 0, 0, 1) become Quat(1,
// 0, 0, 0), which is no rotation.
Quat ToQuat(const Vec4& components) {
    return Quat(components.w, components.x, components.y, components.z);
}

} // namespace

bool MaterialTrackElement::FindProperty(const Engine::Material& material, const std::string& name,
                                        PropertyId& id) const {
    // Set before the check, so the caller's id holds the name even when the result is false.
    id = name;
    if (material.HasProperty(id))
        return true;
    Engine::EngineLog::Warning("Material do not have property==" + name);
    return false;
}

void MaterialTrackColor::Describe(Schema& schema) {
    schema("MaterialPropName", MaterialPropName)("CurveGroup", CurveGroup);
}

// A missing property returns 1 before the start and working colours are touched. Otherwise a
// material colour of (1, 1, 1, 1) with a single curve on Order 3 that gives 0.2 at time 0 starts
// as (1, 1, 1, 0.2).
int MaterialTrackColor::Initialize(const Engine::Material& myShareMaterial) {
    if (!FindProperty(myShareMaterial, MaterialPropName, _id_PropName))
        return 1;
    _countCurve = static_cast<int>(CurveGroup.size());
    _old_Color = myShareMaterial.GetColor(_id_PropName).ToVec4();
    Apply(CurveGroup, _old_Color, 0);
    _workColor = _old_Color;
    return 0;
}

// `_workColor` lives on between calls: the block takes all four components at once, and those
// without a curve must still carry the material's value from Initialize.
void MaterialTrackColor::UpdateAnime(PropertyBlock& block, float time) {
    Apply(CurveGroup, _workColor, time);
    block.SetVector(_id_PropName, _workColor);
}

void MaterialTrackColor::Backup(PropertyBlock& block) {
    block.SetVector(_id_PropName, _old_Color);
}

void MaterialTrackFloat::Describe(Schema& schema) {
    schema("MaterialPropName", MaterialPropName)("CurveValue", CurveValue);
}

int MaterialTrackFloat::Initialize(const Engine::Material& myShareMaterial) {
    if (!FindProperty(myShareMaterial, MaterialPropName, _id_PropName))
        return 1;
    // Nothing is read from the material here, unlike for colours and vectors: one curve defines
    // the whole value, so its sample at time 0 is the complete start value.
    _old_Val = _workVal = CurveValue.Evaluate(0);
    return 0;
}

void MaterialTrackFloat::UpdateAnime(PropertyBlock& block, float time) {
    _workVal = CurveValue.Evaluate(time);
    block.SetFloat(_id_PropName, _workVal);
}

void MaterialTrackFloat::Backup(PropertyBlock& block) {
    block.SetFloat(_id_PropName, _old_Val);
}

void MaterialTrackVector::Describe(Schema& schema) {
    schema("MaterialPropName", MaterialPropName)("CurveGroup", CurveGroup);
}

int MaterialTrackVector::Initialize(const Engine::Material& myShareMaterial) {
    if (!FindProperty(myShareMaterial, MaterialPropName, _id_PropName))
        return 1;
    _countCurve = static_cast<int>(CurveGroup.size());
    // Has to come before Apply, which replaces only the components that have a curve.
    _old_Vector = myShareMaterial.GetVector(_id_PropName);
    Apply(CurveGroup, _old_Vector, 0);
    _workVector = _old_Vector;
    return 0;
}

void MaterialTrackVector::UpdateAnime(PropertyBlock& block, float time) {
    Apply(CurveGroup, _workVector, time);
    block.SetVector(_id_PropName, _workVector);
}

void MaterialTrackVector::Backup(PropertyBlock& block) {
    block.SetVector(_id_PropName, _old_Vector);
}

void TransformTrackQuat::Describe(Schema& schema) {
    schema("CurveGroup", CurveGroup);
}

int TransformTrackQuat::Initialize(SceneObject& myTfm) {
    _countCurve = static_cast<int>(CurveGroup.size());
    // The working copy is taken before the curves are applied, so it can differ from `_old_Quat`
    // until the first UpdateAnime, which overwrites those same components.
    _work_Quat = _old_Quat = ToVec4(myTfm.LocalRotation());
    Apply(CurveGroup, _old_Quat, 0);
    return 0;
}

// Each component is sampled on its own and no step here brings the result to unit length, so the
// curves have to describe a rotation together.
void TransformTrackQuat::UpdateAnime(SceneObject& myTfm, float time) {
    Apply(CurveGroup, _work_Quat, time);
    myTfm.SetLocalRotation(ToQuat(_work_Quat));
}

void TransformTrackQuat::Backup(SceneObject& myTfm) {
    myTfm.SetLocalRotation(ToQuat(_old_Quat));
}

namespace TransformTrackAccess {
// The addresses of these functions are the template arguments of TransformTrackVector, so their
// signatures must match its `Get` and `Set` parameters exactly.
Vec3 Position(const SceneObject& target) {
    return target.LocalPosition();
}
void SetPosition(SceneObject& target, const Vec3& value) {
    target.SetLocalPosition(value);
}
Vec3 Euler(const SceneObject& target) {
    return target.LocalEulerAngles();
}
void SetEuler(SceneObject& target, const Vec3& value) {
    target.SetLocalEulerAngles(value);
}
Vec3 Scale(const SceneObject& target) {
    return target.LocalScale();
}
void SetScale(SceneObject& target, const Vec3& value) {
    target.SetLocalScale(value);
}
} // namespace TransformTrackAccess

template <Vec3 (*Get)(const SceneObject&), void (*Set)(SceneObject&, const Vec3&)>
void TransformTrackVector<Get, Set>::Describe(Schema& schema) {
    schema("CurveGroup", CurveGroup);
}

template <Vec3 (*Get)(const SceneObject&), void (*Set)(SceneObject&, const Vec3&)>
int TransformTrackVector<Get, Set>::Initialize(SceneObject& myTfm) {
    _countCurve = static_cast<int>(CurveGroup.size());
    // For a target at (1, 2, 3) and one curve on Order 1 that gives 5 at time 0, `_old` ends as
    // (1, 5, 3) while `_work` stays (1, 2, 3) until Step replaces its y.
    _work = _old = Get(myTfm);
    Apply(CurveGroup, _old, 0);
    return 0;
}

// UpdateAnime passes the whole vector to `Set`, so components without a curve are written too,
// with the value read in Initialize; a change made to them elsewhere in the meantime is
// overwritten.
template <Vec3 (*Get)(const SceneObject&), void (*Set)(SceneObject&, const Vec3&)>
Vec3 TransformTrackVector<Get, Set>::Step(float time) {
    Apply(CurveGroup, _work, time);
    return _work;
}

// The member bodies above are visible only in this source file, so each pair of accessors that a
// class in the header derives from needs its instantiation here; without it the program does not
// link.
template class TransformTrackVector<&TransformTrackAccess::Position, &TransformTrackAccess::SetPosition>;
template class TransformTrackVector<&TransformTrackAccess::Euler, &TransformTrackAccess::SetEuler>;
template class TransformTrackVector<&TransformTrackAccess::Scale, &TransformTrackAccess::SetScale>;

void TransformTrackScale::Describe(Schema& schema) {
    schema("ScaleCurve", ScaleCurve);
}

int TransformTrackScale::Initialize(SceneObject& myTfm) {
    _base_ScaleVect = myTfm.LocalScale();
    _old_ScaleVect = _base_ScaleVect * ScaleCurve.Evaluate(0);
    return 0;
}

// Multiplies the kept base and not the current scale, so repeated calls do not compound: a base of
// (2, 2, 2) and a sample of 0.5 give (1, 1, 1) however often this runs.
void TransformTrackScale::UpdateAnime(SceneObject& myTfm, float time) {
    myTfm.SetLocalScale(_base_ScaleVect * ScaleCurve.Evaluate(time));
}

void TransformTrackScale::Backup(SceneObject& myTfm) {
    myTfm.SetLocalScale(_old_ScaleVect);
}

void TransformTrackLight::Describe(Schema& schema) {
    schema("UseIntensity", UseIntensity)("IntensityCurve", IntensityCurve)("UseColor", UseColor);
    schema("ColorR", ColorR)("ColorG", ColorG)("ColorB", ColorB)("UseRange", UseRange)("RangeCurve", RangeCurve);
    schema("UseSpotAngle", UseSpotAngle)("SpotAngleCurve", SpotAngleCurve);
}

// Returns 1 when the target has no light; `_targetLight` is then empty, which turns UpdateAnime
// and Backup into no-ops.
int TransformTrackLight::Initialize(SceneObject& myTfm) {
    _targetLight = myTfm.GetComponent<Engine::Light>();
    if (!_targetLight)
        return 1;
    // Alpha is the one part of the tint that lasts: curve samples replace R, G and B, in
    // `_old_Color` just below and in `_workColor` at each colour update.
    _workColor = _old_Color = _targetLight->Tint;
    // The start values are sampled whatever the switches say; Backup tests the switches before it
    // uses them.
    _old_Intensity = IntensityCurve.Evaluate(0);
    _old_Color.R = ColorR.Evaluate(0);
    _old_Color.G = ColorG.Evaluate(0);
    _old_Color.B = ColorB.Evaluate(0);
    _old_Range = RangeCurve.Evaluate(0);
    _old_SpotAngle = SpotAngleCurve.Evaluate(0);
    return 0;
}

void TransformTrackLight::UpdateAnime(SceneObject&, float time) {
    if (!_targetLight)
        return;
    if (UseIntensity)
        _targetLight->Intensity = IntensityCurve.Evaluate(time);
    if (UseColor) {
        _workColor.R = ColorR.Evaluate(time);
        _workColor.G = ColorG.Evaluate(time);
        _workColor.B = ColorB.Evaluate(time);
        _targetLight->Tint = _workColor;
    }
    if (UseRange)
        _targetLight->Range = RangeCurve.Evaluate(time);
    if (UseSpotAngle)
        _targetLight->SpotAngle = SpotAngleCurve.Evaluate(time);
}

// Tests the same switches as UpdateAnime, so a property that is not animated never receives a
// curve's value. A switch turned off between the two calls leaves the last animated value on the
// light.
void TransformTrackLight::Backup(SceneObject&) {
    if (!_targetLight)
        return;
    if (UseIntensity)
        _targetLight->Intensity = _old_Intensity;
    if (UseColor)
        _targetLight->Tint = _old_Color;
    if (UseRange)
        _targetLight->Range = _old_Range;
    if (UseSpotAngle)
        _targetLight->SpotAngle = _old_SpotAngle;
}

} // namespace Dravik::ZQ
