/*
 * Two developer aids that show where an object has been. The first collects positions on a
 * countdown and redraws them as debug lines and spheres; the second hangs two trail renderers on
 * child objects and lets them draw the path. Both offer their marking to the schema as an
 * operation, and the second can mark only after Start has made its trails.
 */
#include "client/view/PosiRecorder.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "engine/render/shading/Material.h"

#include <limits>

namespace Dravik::ZQ {

void PosiRecorder::Describe(Engine::Schema& schema) {
    schema("IsRecord", _isRecord)("PosiRecordGap",
                                  _posiRecordGap)("LineColor", _lineColor)("MarkColor", _markColor)("MarkR", _markR);
    schema.Operation("ClearRecord", this, &PosiRecorder::ClearRecord);
    schema.Operation("MarkPoint", this, &PosiRecorder::MarkPoint);
    schema.Operation("ClearMark", this, &PosiRecorder::ClearMark);
}

void PosiRecorder::MarkPoint() {
    _posiMarkList.push_back(Owner().Position());
}

void PosiRecorder::Update() {
    if (!_isRecord)
        return;
    // The overshoot is not carried over, so samples fall on frames: with a gap of 1 and a delta of
    // 0.4 the countdown runs 0.6, 0.2, -0.2, and the next sample comes 1.2 seconds after the last.
    // While recording is off the countdown stands still.
    if (_nextTime <= 0) {
        _posiRecordList.push_back(Owner().Position());
        _nextTime = _posiRecordGap;
    }
    _nextTime -= Engine::Time::Delta();
}

void PosiRecorder::DrawDebug() {
    // Starts at 1 because each line joins a sample to the one before it; fewer than two samples
    // draw none.
    for (size_t i = 1; i < _posiRecordList.size(); ++i)
        Engine::DebugDraw::Line(_posiRecordList[i - 1], _posiRecordList[i], _lineColor);
    for (const Vec3& mark : _posiMarkList)
        Engine::DebugDraw::Sphere(mark, _markR, _markColor);
}

void PosiTrailRecorder::Describe(Engine::Schema& schema) {
    schema("LocalY", _localY)("RemoteY", _remoteY)("LineMat", _lineMat)("MarkR", _markR);
    schema.Operation("MarkPoint", this, &PosiTrailRecorder::MarkPoint);
}

Engine::TrailRenderer& PosiTrailRecorder::MakeTrail(const char* name, float height,
                                                    Engine::Ref<Engine::SceneObject>& root) {
    // As a child of the owner the holder moves with it, which is what draws the trail.
    Engine::SceneObject& holder = Engine::SceneObject::Create(name, &Owner());
    holder.SetLocalPosition({0, height, 0});
    root = &holder;
    auto& trail = holder.AddComponent<Engine::TrailRenderer>();
    // Keeps the trail's points from expiring during a session.
    trail.Lifetime = std::numeric_limits<float>::max();
    if (_lineMat)
        trail.SetSharedMaterials({_lineMat});
    return trail;
}

void PosiTrailRecorder::Start() {
    _localTrailRenderer = &MakeTrail("RecorderLocalRoot", _localY, _localRoot);
    _remoteTrailRenderer = &MakeTrail("RecorderRemoteRoot", _remoteY, _remoteRoot);
}

void PosiTrailRecorder::MarkPoint() {
    const auto sphere = Engine::Resources::Find<Engine::Mesh>("meshes/Sphere");
    const auto drop = [&](const Engine::SceneObject* root, float scale) {
        if (!root)
            return;
        // Created without a parent, unlike the trail holders, so the mark stays put when the
        // object moves on.
        Engine::SceneObject& marker = Engine::SceneObject::Create("RecorderMark");
        marker.SetPosition(root->Position());
        marker.SetLocalScale(Vec3(scale));
        marker.AddComponent<Engine::MeshRenderer>().SharedMesh = sphere;
    };
    drop(_localRoot.Get(), 1);
    drop(_remoteRoot.Get(), _markR);
}

} // namespace Dravik::ZQ
