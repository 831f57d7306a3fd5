#pragma once

#include "client/assets/remote/WebConfigSetting.h"
#include "client/host/Config.h"
#include "engine/anim/state/AnimId.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/core/Component.h"

#include <string>

namespace Dravik::ZQ {

/// A component that drives the state machine on its own object.
class AnimatorBehaviour : public Component {
public:
    /// Looked up again when none is cached or the cached one is gone.
    AnimStateMachine* Animator();

private:
    Ref<AnimStateMachine> _animator;
};

/// Runs the app's journey from start-up to the lobby and through matches: the authored state machine on its object,
/// whose states carry the scene changes and loading steps. Code moves the flow only by setting its parameters.
///
/// A parameter that is set stays pending until the scene manager is ready: the machine stands still while a change
/// runs, so the transition it leads to is taken in the first frame after the change, when the next state's change can
/// begin. The object outlives every scene change.
class GameFlow final : public AnimatorBehaviour {
public:
    static constexpr AnimId IsFinished{"IsFinished"};
    static constexpr AnimId Relogin{"Relogin"};
    static constexpr AnimId SkipLogin{"SkipLogin"};
    static constexpr AnimId SkipWebConfig{"SkipWebConfig"};
    static constexpr AnimId SkipBundlePreload{"SkipBundlePreload"};
    static constexpr AnimId PlayAgain{"PlayAgain"};
    /// Goes from the game data straight into the training course, offline.
    static constexpr AnimId IsTraining{"IsTraining"};
    /// Goes from the game data straight into the tutorial, offline; leaving it ends the program.
    static constexpr AnimId IsTutorial{"IsTutorial"};

    /// Flags that the flow raises once, as it next starts, such as those of the command line.
    static void SetStartFlag(AnimId flag);

    /// A held flow takes no further transition: a failure that the game cannot go on from stops it where it stands,
    /// so that no later state loads over the failure's popup.
    static void SetHeld(bool isHeld);

    /// Null until the flow has started, and once it is gone.
    static AnimStateMachine* Controller();
    /// The in-game log viewer.
    static SceneObject* Reporter();

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void Update() override;

    Ref<SceneObject> _reporter;
};

/// Two switches that the loading steps read.
class GameFlowConfig final : public Config<GameFlowConfig>, public IWebConfigUpdate {
public:
    /// Follows the remote configuration's skip flag.
    bool SkipWebConfig = true;

    /// True when the build's assets are built in, not loaded from bundles.
    static bool SkipAssetBundle();

    void OnWebConfigUpdate(bool skip, const WebConfig& webConfig) override;
    void Describe(Schema& schema) override;
};

/// Lets authored UI fire a trigger of the flow.
class GameFlowTrigger final : public Component {
public:
    std::string Name = "IsFinished";

    /// Does nothing while there is no flow.
    void Trigger();

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
