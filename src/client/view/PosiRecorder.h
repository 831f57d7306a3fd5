#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class Material;
class SceneObject;
class TrailRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// For developers: samples where its object goes at a fixed interval and draws the path and the marked points with
/// the debug lines. It changes nothing of the game.
class PosiRecorder final : public Engine::Component {
public:
    void ClearRecord() { _posiRecordList.clear(); }
    /// Marks where the object is now.
    void MarkPoint();
    void ClearMark() { _posiMarkList.clear(); }

    const std::vector<Vec3>& Path() const { return _posiRecordList; }
    const std::vector<Vec3>& Marks() const { return _posiMarkList; }

    void Describe(Engine::Schema& schema) override;

private:
    void Update() override;
    void DrawDebug() override;

    bool _isRecord = true;
    /// Seconds between two samples.
    float _posiRecordGap = 1;
    Engine::Color _lineColor = Engine::Color::Red;
    Engine::Color _markColor = Engine::Color::Blue;
    float _markR = 0.5f;
    std::vector<Vec3> _posiRecordList;
    std::vector<Vec3> _posiMarkList;
    float _nextTime = 0;
};

/// For developers: two endless trails above its object, one low and one high enough to be seen from afar, and marker
/// spheres dropped into the world on request.
class PosiTrailRecorder final : public Engine::Component {
public:
    /// Leaves a sphere under each trail; the spheres stay in the scene.
    void MarkPoint();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;

private:
    Engine::TrailRenderer& MakeTrail(const char* name, float height, Engine::Ref<Engine::SceneObject>& root);

    float _localY = 1;
    float _remoteY = 100;
    std::shared_ptr<Engine::Material> _lineMat;
    float _markR = 5;
    Engine::Ref<Engine::SceneObject> _localRoot;
    Engine::Ref<Engine::SceneObject> _remoteRoot;
    Engine::Ref<Engine::TrailRenderer> _localTrailRenderer;
    Engine::Ref<Engine::TrailRenderer> _remoteTrailRenderer;
};

} // namespace Dravik::ZQ
