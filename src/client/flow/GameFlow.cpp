/*
 * Starts the authored state machine that carries the app through its stages, and enables or
 * disables it each frame according to the hold and the scene manager's readiness. GameFlow's
 * static calls work on one shared state, so flags and holds can be set before the component
 * exists. Start then publishes its machine there, where GameFlowTrigger finds it.
 */
#include "client/flow/GameFlow.h"

#include "client/assets/ProjectConfig.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/host/EngineLogger.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {
namespace {

constexpr std::string_view kApplicationIdentifier = "com.dravik.zq";

struct FlowState {
    Ref<AnimStateMachine> Controller;
    Ref<SceneObject> Reporter;
    std::vector<AnimId> StartFlags;
    bool IsHeld = false;
};

// Allocated once and never deleted, so it can still be reached while other statics are being
// destroyed at exit.
FlowState& Shared() {
    static auto* state = new FlowState;
    return *state;
}

} // namespace

AnimStateMachine* AnimatorBehaviour::Animator() {
    if (!_animator)
        _animator = Owner().GetComponent<AnimStateMachine>();
    return _animator;
}

AnimStateMachine* GameFlow::Controller() {
    return Shared().Controller;
}

SceneObject* GameFlow::Reporter() {
    return Shared().Reporter;
}

void GameFlow::SetStartFlag(AnimId flag) {
    Shared().StartFlags.push_back(flag);
}

// Holding stops the machine at once. Letting go only clears the flag; a later Update enables the
// machine when the scene manager is ready.
void GameFlow::SetHeld(bool isHeld) {
    Shared().IsHeld = isHeld;
    if (AnimStateMachine* machine = Shared().Controller; machine && isHeld)
        machine->SetEnabled(false);
}

void GameFlow::Describe(Schema& schema) {
    schema("Reporter", _reporter);
}

void GameFlow::Start() {
    EngineLogger::Initialize();
    FuncInfo("Start " + std::string(kApplicationIdentifier));
    Owner().Root().KeepAcrossScenes();
    AnimStateMachine* machine = Animator();
    if (!machine) {
        FuncError("The game flow has no state machine on its object.");
        return;
    }
    machine->SetEnabled(true);
    Shared().Controller = machine;
    Shared().Reporter = _reporter;
    // The exchange empties the list as it is read, so a later Start does not raise the same flags
    // again.
    for (const AnimId flag : std::exchange(Shared().StartFlags, {}))
        machine->SetBool(flag, true);
    machine->SetBool(IsFinished, true);
}

void GameFlow::Update() {
    if (AnimStateMachine* machine = Shared().Controller)
        machine->SetEnabled(!Shared().IsHeld && MultiSceneManager::Instance()->IsReady());
}

bool GameFlowConfig::SkipAssetBundle() {
    const ProjectConfig* config = ProjectConfig::Instance();
    // Without a project config the assets count as built in.
    return !config || config->LoadType() == BuildLoadType::resources;
}

void GameFlowConfig::OnWebConfigUpdate(bool skip, const WebConfig& /*webConfig*/) {
    SkipWebConfig = skip;
}

void GameFlowConfig::Describe(Schema& schema) {
    schema("SkipWebConfig", SkipWebConfig);
}

void GameFlowTrigger::Trigger() {
    if (AnimStateMachine* machine = GameFlow::Controller())
        machine->SetTrigger(AnimId(Name));
}

void GameFlowTrigger::Describe(Schema& schema) {
    schema("Name", Name);
    schema.Operation("Trigger", this, &GameFlowTrigger::Trigger);
}

} // namespace Dravik::ZQ
