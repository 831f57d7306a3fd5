#pragma once

#include "client/flow/scenes/Loaders.h"
#include "engine/anim/state/StateBehaviour.h"
#include "engine/assets/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class IUILoading;

/// A loading step that a flow state runs inside its scene change. Each phase does nothing unless a step overrides
/// it. A step that arms SkipOtherHelpersOnce ends the current phase after itself; the next phase starts afresh.
class GameDataLoaderHelper : public Asset {
public:
    virtual void PreReleaseDelegate() {}
    virtual Routine OnReleaseHandler() { return {}; }
    virtual void PostReleaseDelegate() {}
    virtual Routine PreloadHandler() { return {}; }
    virtual Routine PostloadHandler() { return {}; }

    void ArmSkipOtherHelpersOnce() { _skipOtherHelpersOnce = true; }
    /// Whether it was armed; reading disarms it.
    bool TakeSkipOtherHelpersOnce() { return std::exchange(_skipOtherHelpersOnce, false); }

private:
    bool _skipOtherHelpersOnce = false;
};

/// The behaviour of one flow state: on entry, optionally a loading screen, then one scene change that loads the
/// state's scenes and runs its steps phase by phase, in order.
class GameStateEvent : public StateBehaviour {
public:
    /// The first names the change on the message bus.
    std::vector<std::string> LoadScenes;
    /// Empty means a change without a time-out.
    std::function<void()> OnTimeoutCallback;
    /// Run when the change has finished.
    Event<> OnFinish;
    bool UseLoadingUI = false;
    std::string LoadingScene;
    Event<> OnStartFadeOutLoadingUI;
    /// Entries may be empty.
    std::vector<std::shared_ptr<GameDataLoaderHelper>> Steps;

    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void Describe(Schema& schema) override;

protected:
    virtual void OpenLoadingScene();
    virtual Routine WaitFadeIn(IUILoading* loadingScreen);
    virtual void ChangeScene();

private:
    void Finish();
};

/// The loader of a flow state's scene change, which runs the state's steps in each phase.
class GameDataLoader final : public MultiSceneLoader {
public:
    /// Warns of every empty entry.
    explicit GameDataLoader(std::vector<std::shared_ptr<GameDataLoaderHelper>> steps);

    void PreReleaseDelegate() override;
    Routine OnReleaseHandler() override;
    void PostReleaseDelegate() override;
    Routine PreloadHandler() override;
    Routine PostloadHandler() override;

private:
    Routine RunPhase(Routine (GameDataLoaderHelper::*phase)());
    void CallPhase(void (GameDataLoaderHelper::*phase)());

    std::vector<std::shared_ptr<GameDataLoaderHelper>> _steps;
};

/// Fires "IsFinished" in the preload phase.
class GameFlowFinishPreloadHelper final : public GameDataLoaderHelper {
public:
    Routine PreloadHandler() override;
};

/// Fires "IsFinished" in the postload phase.
class GameFlowFinishPostloadHelper final : public GameDataLoaderHelper {
public:
    Routine PostloadHandler() override;
};

/// Ends the application: the last state of a run that leaves the game when its battle is left.
class QuitGameHelper final : public GameDataLoaderHelper {
public:
    Routine PreloadHandler() override;
};

} // namespace Dravik::ZQ
