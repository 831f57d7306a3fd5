#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/ErrorWatch.h"
#include "tests/support/main/TestPaths.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Testing {

/// Runs the engine without a window, on the shipped content with a scratch folder over it. A test registers the types
/// and starts the systems that it needs.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;
    /// Shuts the engine down while a derived fixture's members are still alive.
    void TearDown() override;

    static Engine::TypeRegistry& Types() { return Engine::TypeRegistry::Instance(); }

    static void RunFrames(int count = 1, double secondsEach = kFrameSeconds);
    static void RunSeconds(double seconds);
    /// False if the condition still does not hold after that many frames.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3600);

    /// `file` is a path within the content, with its extension.
    void WriteContent(std::string_view file, std::string_view text) const;
    /// Instantiates a template given as JSON.
    static Engine::SceneObject& Spawn(std::string_view json, Engine::SceneObject* parent = nullptr);

    /// The errors logged since the last call. Any left at the end fail the test.
    std::vector<std::string> TakeErrors() { return _errors.Take(); }

private:
    ErrorWatch _errors;
    TempDir _scratchContent;
};

} // namespace Dravik::Testing
