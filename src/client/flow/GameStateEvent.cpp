/*
 * Turns entry into a flow state into one scene change, optionally behind a loading screen that
 * first fades in. ChangeScene hands the state's steps to a GameDataLoader, and the scene manager
 * calls that loader back phase by phase until Finish reports the end. The release phases of a
 * loader run at the start of the following change, so its steps are still used after their own
 * state has done its work. The small helpers at the end are ready-made steps.
 */
#include "client/flow/GameStateEvent.h"

#include "engine/core/FrameLoop.h"

#include "client/flow/GameFlow.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/ui/UISeams.h"
#include "client/host/Singleton.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageEventType.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void GameStateEvent::Describe(Schema& schema) {
    schema("LoadScenes", LoadScenes)("UseLoadingUI", UseLoadingUI)("LoadingScene", LoadingScene)("Steps", Steps);
}

void GameStateEvent::OnStateEnter(AnimStateMachine& /*machine*/, const AnimStateInfo& /*state*/, int /*layer*/) {
    if (UseLoadingUI && !LoadingScene.empty())
        return OpenLoadingScene();
    // Reached only with an empty LoadingScene: the state warns and starts no scene change.
    if (UseLoadingUI) {
        FuncWarn("[LoadingSceneEvent.OnStateEnter] UseLoadingUI is true but LoadingScene is empty, please enter "
                 "loading scene name");
        return;
    }
    ChangeScene();
}

void GameStateEvent::OpenLoadingScene() {
    LoadUISceneHelper::GetUISceneInstance<IUILoading>(LoadingScene, [this](IUILoading* screen) {
        if (!screen)
            return;
        screen->OnStartFadeOutLoadingUI().Add(this, [this] { OnStartFadeOutLoadingUI(); });
        if (const auto helper = Singleton<>::Helper())
            helper->StartRoutine(WaitFadeIn(screen));
    });
}

Routine GameStateEvent::WaitFadeIn(IUILoading* loadingScreen) {
    // The screen may go with a scene change while this waits.
    const Ref<IUILoading> screen(loadingScreen);
    co_yield Wait::Seconds(loadingScreen->FadeInTime());
    ChangeScene();
    // The change waits a frame itself before it resets its progress; starting the screen's
    // progress at once would come before that reset.
    co_yield Wait::NextFrame();
    if (IUILoading* shown = screen.Get())
        shown->StartScyncProgress();
}

void GameStateEvent::ChangeScene() {
    // With no scenes there is no name to announce, so neither message goes out, yet the change
    // still runs the steps.
    if (!LoadScenes.empty())
        MessageManager::Broadcast(MessageEventType::ClientSceneLoadStart, LoadScenes.front());
    MultiSceneManager::Instance()->ChangeScene(
        std::make_shared<GameDataLoader>(Steps), LoadScenes, true, [this] { Finish(); }, OnTimeoutCallback);
}

// Runs only when a change completes; one that is abandoned on an exception or stopped after a
// time-out sends no end message.
void GameStateEvent::Finish() {
    OnFinish();
    if (!LoadScenes.empty())
        MessageManager::Broadcast(MessageEventType::ClientSceneLoadEnd, LoadScenes.front());
}

GameDataLoader::GameDataLoader(std::vector<std::shared_ptr<GameDataLoaderHelper>> steps) : _steps(std::move(steps)) {
    for (size_t index = 0; index < _steps.size(); ++index) {
        if (!_steps[index])
            FuncWarn("{0} : {1} is null.", Scenes::Active().Name(), index);
    }
}

void GameDataLoader::CallPhase(void (GameDataLoaderHelper::*phase)()) {
    for (const auto& step : _steps) {
        if (!step)
            continue;
        ((*step).*phase)();
        // Example: of steps A, B and C, B arms itself in a phase; C is left out of this phase but
        // takes part again in the next.
        if (step->TakeSkipOtherHelpersOnce())
            return;
    }
}

Routine GameDataLoader::RunPhase(Routine (GameDataLoaderHelper::*phase)()) {
    for (const auto& step : _steps) {
        if (!step)
            continue;
        // The step's routine runs to its end before the flag is read, so a step may arm itself at
        // any point of its work.
        co_yield ((*step).*phase)();
        if (step->TakeSkipOtherHelpersOnce())
            co_return;
    }
}

void GameDataLoader::PreReleaseDelegate() {
    CallPhase(&GameDataLoaderHelper::PreReleaseDelegate);
}

Routine GameDataLoader::OnReleaseHandler() {
    return RunPhase(&GameDataLoaderHelper::OnReleaseHandler);
}

void GameDataLoader::PostReleaseDelegate() {
    CallPhase(&GameDataLoaderHelper::PostReleaseDelegate);
}

Routine GameDataLoader::PreloadHandler() {
    return RunPhase(&GameDataLoaderHelper::PreloadHandler);
}

Routine GameDataLoader::PostloadHandler() {
    return RunPhase(&GameDataLoaderHelper::PostloadHandler);
}

Routine GameFlowFinishPreloadHelper::PreloadHandler() {
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
    co_return;
}

Routine GameFlowFinishPostloadHelper::PostloadHandler() {
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
    co_return;
}

Routine QuitGameHelper::PreloadHandler() {
    // Nothing is waited for here, so the scene change goes on after the request.
    Engine::FrameLoop::RequestQuit();
    co_return;
}

} // namespace Dravik::ZQ
