#pragma once

#include "engine/anim/Animation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Near.h"

#include <string>
#include <vector>

namespace Dravik::Engine {

/// Notes the calls that clips and sequences make.
class Listener final : public Component {
public:
    std::vector<std::string> Heard;

    void Hear(std::string what) { Heard.push_back(std::move(what)); }
    void Describe(Schema& schema) override { schema.Operation("Hear", this, &Listener::Hear); }
};

class AnimTest : public Testing::EngineTest {
protected:
    /// Exact in binary, so that sums of frames meet durations precisely.
    static constexpr float kFrame = 0.125f;

    AnimTest() {
        RegisterAnimation(Types());
        Types().Add<Listener>();
    }

    static void Pass(float seconds) { RunFrames(static_cast<int>(seconds / kFrame), kFrame); }
};

} // namespace Dravik::Engine
