/*
 * Mounts the content and steps the engine's frame loop by hand, so that a test decides how many
 * frames pass and how long each lasts. The error watch is a member, so it is there before the
 * constructor's body and after the destructor's, and errors logged while mounting or shutting down
 * count too.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/reading/HierarchyReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Preferences.h"

#include <climits>
#include <cmath>

namespace Dravik::Testing {

using namespace Engine;

EngineTest::EngineTest() {
    Resources::Mount(std::make_shared<FolderSource>(ContentDir()));
    Resources::Mount(std::make_shared<FolderSource>(_scratchContent.Path()));
    Resources::LoadLayerNames();
    FrameLoop::AddHook(Phase::Shutdown, Resources::Clear, INT_MAX);
}

EngineTest::~EngineTest() {
    FrameLoop::Shutdown();
    // As the application's run closes its preferences after the shutdown, which may still write some: the next run
    // starts on an empty store, as on a new device.
    Preferences::Get().Close();
}

void EngineTest::TearDown() {
    FrameLoop::Shutdown();
}

void EngineTest::RunFrames(int count, double secondsEach) {
    for (int frame = 0; frame < count; ++frame)
        FrameLoop::RunFrame(secondsEach);
}

void EngineTest::RunSeconds(double seconds) {
    // Rounds, since the quotient may fall just short of a whole number: 0.5 seconds make 30
    // frames.
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition())
            return true;
        RunFrames();
    }
    // The last frame may have met the condition, so it is checked once more; with maxFrames 0 this
    // is the only check.
    return condition();
}

void EngineTest::WriteContent(std::string_view file, std::string_view text) const {
    _scratchContent.Write(file, text);
    Catalogue::Invalidate();
}

SceneObject& EngineTest::Spawn(std::string_view json, SceneObject* parent) {
    const auto root = SceneObject::CreateTemplate("Spawned");
    HierarchyReader::ReadTemplate(DataNode::Parse(json, "inline"), *root);
    return Instantiate(*root, parent);
}

} // namespace Dravik::Testing
