#pragma once

#include "engine/anim/clip/AnimClip.h"
#include "engine/anim/state/StateBehaviour.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// A trigger is a flag that the transition which tests it clears.
enum class AnimParameterType { Float, Int, Bool, Trigger };
ZQ_ENUM_NAMES(AnimParameterType, Float, Int, Bool, Trigger);

struct AnimParameter {
    std::string Name;
    AnimId Id;
    AnimParameterType Type = AnimParameterType::Trigger;
    double Default = 0;

    friend void ReadField(const DataNode& node, AnimParameter& parameter);
};

/// Written as "Name", "!Name", or a comparison such as "Speed > 0.5" with <, >, == or !=.
struct AnimCondition {
    enum class Test { NotEqual, Equal, Less, Greater };

    std::string ParameterName;
    Test Comparison = Test::NotEqual;
    double Operand = 0;
    size_t Parameter = 0;

    bool Holds(double value) const;

    friend void ReadField(const DataNode& node, AnimCondition& condition);
};

struct AnimTransition {
    std::string To;
    /// All of them must hold.
    std::vector<AnimCondition> When;
    /// The normalised time before which the state cannot be left this way.
    float ExitTime = 0;
    /// Seconds over which the old state's pose fades out.
    float Duration = 0;
    size_t Target = 0;

    void Describe(Schema& schema);
};

struct AnimState {
    std::string Name;
    std::shared_ptr<AnimClip> Clip;
    float Speed = 1;
    /// A float parameter that multiplies the speed, if any.
    std::string SpeedParameter;
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;
    /// The first that can be taken is.
    std::vector<AnimTransition> Transitions;

    void Describe(Schema& schema);
};

struct AnimLayer {
    std::string Name = "Base Layer";
    /// The first is where the layer starts.
    std::vector<AnimState> States;
    /// Tried before the current state's own transitions. One leads from a state to itself only on a trigger.
    std::vector<AnimTransition> AnyState;

    std::optional<size_t> FindState(AnimId id) const;
    void Describe(Schema& schema);
};

/// What an AnimStateMachine runs. Content writes the base layer's fields into the graph itself, and further layers,
/// whose clips cover those before them, under "Layers".
class StateGraph final : public Asset {
public:
    std::vector<AnimParameter> Parameters;
    std::vector<AnimLayer> Layers;

    std::optional<size_t> FindParameter(AnimId id) const;

    void Describe(Schema& schema) override;
    /// Resolves the names; an unknown one is a ContentError.
    void OnLoaded() override;

private:
    void Resolve(AnimLayer& layer) const;
    void Resolve(AnimTransition& transition, const AnimLayer& layer) const;
    size_t RequireParameter(const std::string& name) const;

    AnimLayer _authoredBase;
};

} // namespace Dravik::Engine
