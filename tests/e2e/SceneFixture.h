#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/e2e/AppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Dravik::Testing {

/// The game started straight in one scene, as `zq --scene NAME` starts it.
class SceneTest : public AppTest {
protected:
    void Open(const std::string& scene) {
        options.FirstScene = scene;
        Boot();
        RunFrames(2);
    }

    template <class T>
    static T& Find(std::string_view name) {
        Engine::SceneObject* object = Engine::Scenes::FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object->RequireComponent<T>();
    }
};

} // namespace Dravik::Testing
