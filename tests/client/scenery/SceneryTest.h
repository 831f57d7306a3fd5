/*
 * Gives the scenery tests a shared fixture: it registers the physics and scenery types, fixes the
 * time step and gathers the text of engine log entries while a test runs. Tests may change the
 * device report and the deform settings, which are static, so teardown puts them back before the
 * base class finishes.
 */
#pragma once

#include "client/scenery/DeformUtility.h"
#include "client/scenery/SceneryModule.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Mesh.h"
#include "tests/support/engine/RenderTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Dravik::ZQ::Testing {

/// The scene effects on the offscreen renderer, with physics, and with the engine's log entries at hand.
class SceneryTest : public Dravik::Testing::RenderTest {
protected:
    static constexpr float kStep = 1 / 50.0f;

    SceneryTest() {
        Engine::RegisterPhysics(Types());
        RegisterScenery(Types());
        Engine::Time::SetFixedDelta(kStep);
        _logToken = Engine::EngineLog::OnEntry.Add(
            [this](const std::string& text, const std::string&, Engine::LogType) { _log.push_back(text); });
    }

    // The log handler captures this fixture, so it has to go before the fixture does. The deform
    // statics would otherwise carry one test's config path and loaded state into the next.
    void TearDown() override {
        Engine::EngineLog::OnEntry.Remove(_logToken);
        Engine::DeviceInfo::Override(std::nullopt);
        DeformUtility::_pathConfig = "config/Deform_Config";
        DeformUtility::deformConfig = nullptr;
        DeformUtility::_isLoaded = false;
        DeformUtility::isValid_GpuMeshDeform = DeformUtility::isValid_GpuWaveDeform = false;
        RenderTest::TearDown();
    }

    /// The compute path is allowed only on the Windows family; this machine is made to report one.
    static void OnWindows(bool windows = true) {
        Engine::DeviceInfo info = Engine::DeviceInfo::Query();
        info.OperatingSystem = windows ? "Windows 11" : "Linux 6.1";
        Engine::DeviceInfo::Override(info);
    }

    static void Steps(int count) { RunFrames(count, kStep); }

    // Hands over the entries and empties the list, so a later check sees just what was logged
    // after this call.
    std::vector<std::string> TakeLog() { return std::exchange(_log, {}); }

    // Lists of different sizes give infinity, so a mesh that changed its vertex count fails an
    // upper bound; two empty lists give 0.
    static float LargestDistance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        float largest = a.size() == b.size() ? 0 : INFINITY;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            largest = std::max(largest, Length(a[i] - b[i]));
        return largest;
    }

private:
    Event<const std::string&, const std::string&, Engine::LogType>::Handler _logToken;
    std::vector<std::string> _log;
};

} // namespace Dravik::ZQ::Testing
