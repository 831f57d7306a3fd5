/*
 * Sets state machine parameters by name hash through one call that takes a value of varying type,
 * and checks that the value is applied only when its type fits the parameter's.
 */
#include "client/view/AnimPlayer.h"

#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/state/StateGraph.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using AnimStateExtensionTest = Testing::EngineTest;

TEST_F(AnimStateExtensionTest, SetsAParameterByItsTypeAndIgnoresAValueOfAnother) {
    auto graph = std::make_shared<Engine::StateGraph>();
    using Type = Engine::AnimParameterType;
    // There is one parameter of each type, all starting at 0, so a value read back later must come
    // from the calls below.
    for (const auto& [name, type] :
         {std::pair{"Speed", Type::Float}, {"Count", Type::Int}, {"Armed", Type::Bool}, {"Hit", Type::Trigger}})
        graph->Parameters.push_back({name, Engine::AnimId(name), type, 0});
    auto& machine = Engine::SceneObject::Create("Model").AddComponent<Engine::AnimStateMachine>();
    machine.SetGraph(graph);

    AnimStateExtension::SetParameter(machine, Engine::AnimId("Speed").Hash, 2.5f);
    AnimStateExtension::SetParameter(machine, Engine::AnimId("Count").Hash, 3);
    AnimStateExtension::SetParameter(machine, Engine::AnimId("Armed").Hash, true);
    // A trigger carries no value, so an empty alternative is passed; once set, it reads as true
    // through GetBool.
    AnimStateExtension::SetParameter(machine, Engine::AnimId("Hit").Hash, std::monostate{});
    EXPECT_EQ(machine.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(machine.GetInt("Count"), 3);
    EXPECT_TRUE(machine.GetBool("Armed"));
    EXPECT_TRUE(machine.GetBool("Hit"));

    // The earlier values make a silent conversion visible: true would turn 2.5 into 1, and 1.5
    // would cut 3 down to 1.
    AnimStateExtension::SetParameter(machine, Engine::AnimId("Speed").Hash, true);
    AnimStateExtension::SetParameter(machine, Engine::AnimId("Count").Hash, 1.5f);
    EXPECT_EQ(machine.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(machine.GetInt("Count"), 3);
}

} // namespace
} // namespace Dravik::ZQ
