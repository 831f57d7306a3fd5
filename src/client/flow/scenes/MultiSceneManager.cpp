/*
 * Carries out a scene change in five phases of fixed order: release, load start, preload, load and
 * load end. ChangeScene claims the manager and starts ChangeSceneRoutine, wrapped in WatchedChange
 * when a time-out callback is given. Each phase's sequence is stepped by hand, so that an
 * exception in it ends the change here and the weighted progress follows the steps. Loaders that
 * complete their phase register release hooks, which the next change runs. The watcher pauses a
 * stalled change until it is told to continue or stop.
 */
#include "client/flow/scenes/MultiSceneManager.h"

#include "client/flow/RoutineStack.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace Dravik::ZQ {
namespace {

std::vector<std::shared_ptr<Routine>>& WaitHandlers() {
    // Allocated once and never freed, so the list stays valid while other static objects are
    // destroyed at exit.
    static auto* handlers = new std::vector<std::shared_ptr<Routine>>;
    return *handlers;
}

} // namespace

void MultiSceneConfig::Describe(Schema& schema) {
    schema("WeightOfSequenceOnRelease", WeightOfSequenceOnRelease)(
        "WeightOfSequenceOnLoadStart", WeightOfSequenceOnLoadStart)("WeightOfSequenceOnPreloadResource",
                                                                    WeightOfSequenceOnPreloadResource);
    schema("WeightOfSequenceOnLoadScene", WeightOfSequenceOnLoadScene)("WeightOfSequenceOnLoadEnd",
                                                                       WeightOfSequenceOnLoadEnd);
    schema("MaxWaitingTime", MaxWaitingTime);
}

float MultiSceneManager::UpdateProgress() const {
    static const MultiSceneConfig kDefaults;
    const MultiSceneConfig* config = MultiSceneConfig::Instance();
    // Without a config instance the default weights apply. Weights are used as they stand, not
    // divided by their sum: a phase with weight 0.2 at progress 0.5 adds 0.1.
    const MultiSceneConfig& weights = config ? *config : kDefaults;
    return weights.WeightOfSequenceOnRelease * _sequenceOnRelease.Progress +
           weights.WeightOfSequenceOnLoadStart * _sequenceOnLoadStart.Progress +
           weights.WeightOfSequenceOnPreloadResource * _sequenceOnPreloadResource.Progress +
           weights.WeightOfSequenceOnLoadScene * _sequenceOnLoadScene.Progress +
           weights.WeightOfSequenceOnLoadEnd * _sequenceOnLoadEnd.Progress;
}

void MultiSceneManager::ResetSequences() {
    for (SceneSequenceFrame* sequence : std::initializer_list<SceneSequenceFrame*>{
             &_sequenceOnRelease, &_sequenceOnLoadStart, &_sequenceOnPreloadResource, &_sequenceOnLoadScene,
             &_sequenceOnLoadEnd})
        sequence->ResetProgress();
}

void MultiSceneManager::ChangeScene(std::shared_ptr<MultiSceneLoader> loader,
                                    std::optional<std::vector<std::string>> loadScenes, bool loadEmptyScene,
                                    Action onFinish, Action onTimeoutCallback) {
    // The plain base loader serves as the preloader: its hooks are empty and, without a list, its
    // load step ends at once.
    ChangeScene(std::make_shared<SceneSequenceMultiLoaderBase>(), std::move(loader), std::nullopt,
                std::move(loadScenes), loadEmptyScene, std::move(onFinish), std::move(onTimeoutCallback));
}

void MultiSceneManager::ChangeScene(std::shared_ptr<SceneSequenceMultiLoaderBase> preloader,
                                    std::shared_ptr<SceneSequenceMultiLoaderBase> loader,
                                    std::optional<std::vector<std::string>> preloadGroups,
                                    std::optional<std::vector<std::string>> loadScenes, bool loadEmptyScene,
                                    Action onFinish, Action onTimeoutCallback) {
    if (!IsReady())
        throw InvalidOperationError("Current scene state is not ready to load another scene.");
    if (!preloader || !loader)
        throw ArgumentError("A scene change needs a preloader and a loader.");
    // The state changes only after the routine's first frame wait, so the claim marks the manager
    // as taken in between.
    _isClaimed = true;
    Change change{std::move(preloader),  std::move(loader), std::move(preloadGroups),
                  std::move(loadScenes), loadEmptyScene,    std::move(onFinish)};
    const RoutineHandle started = onTimeoutCallback
                                      ? StartRoutine(WatchedChange(std::move(change), std::move(onTimeoutCallback)))
                                      : StartRoutine(ChangeSceneRoutine(std::move(change)));
    // A routine that is not running cannot drop the claim later, so it is dropped here.
    if (!started.IsRunning())
        _isClaimed = false;
}

void MultiSceneManager::RegisterReleaseSequences(SceneSequenceMultiLoaderBase& loader) {
    // The routine works on the loader itself, so the loader must still exist when the next change
    // runs its release phase.
    _sequenceOnRelease.AddSceneSequenceHandlers(std::make_shared<Routine>(loader.OnSequenceReleaseHandler()));
}

Routine MultiSceneManager::ChangeSceneRoutine(Change change) {
    co_yield Wait::NextFrame();
    _progress = 0;
    ResetSequences();
    // No wait lies between this and the switch to Releasing, so the manager does not look free in
    // between.
    _isClaimed = false;

    struct Phase {
        SceneState State;
        SceneSequenceFrame* Sequence;
    };
    const Phase phases[] = {{SceneState::Releasing, &_sequenceOnRelease},
                            {SceneState::OnLoadStart, &_sequenceOnLoadStart},
                            {SceneState::Preloading, &_sequenceOnPreloadResource},
                            {SceneState::Loading, &_sequenceOnLoadScene},
                            {SceneState::OnLoadEnd, &_sequenceOnLoadEnd}};
    for (const Phase& phase : phases) {
        _currentSceneState = phase.State;
        if (phase.State == SceneState::Releasing) {
            _sequenceOnRelease.LoadEmptyScene = change.LoadEmptyScene;
        } else if (phase.State == SceneState::Preloading) {
            change.Preloader->LoadObjects = change.PreloadGroups;
            _sequenceOnPreloadResource.Loader = change.Preloader;
        } else if (phase.State == SceneState::Loading) {
            change.Loader->LoadObjects = change.LoadScenes;
            _sequenceOnLoadScene.Loader = change.Loader;
        }

        RoutineStack sequence(phase.Sequence->ProceedSequence());
        for (;;) {
            bool goesOn = false;
            try {
                goesOn = sequence.Step();
            } catch (const std::exception& error) {
                FuncException("The scene change was abandoned.", error);
                // Back to Ready, so that a failed change does not block later ones. OnFinish is
                // not called, and only loaders whose phase had ended have registered release
                // hooks.
                _currentSceneState = SceneState::Ready;
                OnChangeAbandoned(error.what());
                co_return;
            }
            // Updated before the check, so that the phase's last step counts too.
            _progress = UpdateProgress();
            if (!goesOn)
                break;
            co_yield sequence.Current();
        }

        if (phase.State == SceneState::Preloading)
            RegisterReleaseSequences(*change.Preloader);
        else if (phase.State == SceneState::Loading)
            RegisterReleaseSequences(*change.Loader);
    }

    _progress = 1;
    _currentSceneState = SceneState::Ready;
    if (change.OnFinish)
        change.OnFinish();
}

Routine MultiSceneManager::WatchedChange(Change change, Action onTimeoutCallback) {
    if (!onTimeoutCallback)
        throw ArgumentError("Timeout Callback cannot be null.");
    _waitingWatchStart.reset();
    _cacheProgress = 0;
    RoutineStack running(ChangeSceneRoutine(std::move(change)));
    for (;;) {
        if (!running.Step()) {
            _progress = UpdateProgress();
            _waitingWatchStart.reset();
            co_return;
        }
        const Wait wait = running.Current();
        _progress = UpdateProgress();
        const bool isMoving = std::abs(_progress - _cacheProgress) > std::numeric_limits<float>::denorm_min();
        const double waited = _waitingWatchStart ? (TimeX::Elapsed() - *_waitingWatchStart).TotalMilliseconds() : 0;
        const MultiSceneConfig* config = MultiSceneConfig::Instance();
        const int limit = config ? config->MaxWaitingTime : MultiSceneConfig().MaxWaitingTime;
        // A time-out needs a next-frame wait, unchanged progress and a clock past the limit. With
        // a limit of 1000 ms, a clock started at 5000 ms and no movement since, a next-frame wait
        // at 6016 ms times out. A wait of another kind is passed on, though its duration counts.
        if (!wait.IsNextFrame() || isMoving || !_waitingWatchStart || waited <= limit) {
            if (isMoving) {
                _cacheProgress = _progress;
                _waitingWatchStart.reset();
            } else if (!_waitingWatchStart) {
                _waitingWatchStart = TimeX::Elapsed();
            }
            co_yield wait;
            continue;
        }

        _waitingWatchStart.reset();
        // Set before the callback, which may answer at once; setting it afterwards would undo that
        // answer and leave the routine waiting.
        _isPause = true;
        onTimeoutCallback();
        while (_isPause)
            co_yield Wait::NextFrame();
        // Ending here destroys the half-run change, so its OnFinish is not called.
        if (_isStop)
            co_return;
        co_yield Wait::NextFrame();
        // The pause itself does not count towards the next time-out.
        _waitingWatchStart = TimeX::Elapsed();
    }
}

void MultiSceneManager::ContinueOutOfTimeChangeScene() {
    _isPause = false;
    // Clears what an earlier stop may have left; the paused routine reads this flag once the pause
    // ends.
    _isStop = false;
}

void MultiSceneManager::StopOutOfTimeChangeScene() {
    // The state is Ready at once, while the paused routine ends only at its next step.
    _currentSceneState = SceneState::Ready;
    _isPause = false;
    _isStop = true;
    _isClaimed = false;
}

void MultiSceneManager::ClearAllDelegatesAndHandlers() {
    // Release hooks that loaders have registered are not cleared here and still run at the next
    // change.
    _sequenceOnLoadStart.Clear();
    _sequenceOnLoadEnd.Clear();
}

void MultiSceneManager::UnloadScenes(std::optional<std::vector<std::string>> sceneNames) {
    StartRoutine(UnloadScenesAsync(std::move(sceneNames)));
}

void MultiSceneManager::UnloadScene(std::string sceneName) {
    StartRoutine(UnloadSceneAsync(std::move(sceneName)));
}

Routine MultiSceneManager::UnloadScenesAsync(std::optional<std::vector<std::string>> sceneNames) {
    if (!sceneNames) {
        FuncWarn("Attemp to unload null scene list.");
        co_return;
    }
    for (const std::string& name : *sceneNames)
        co_yield UnloadSceneAsync(name);
}

Routine MultiSceneManager::UnloadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) {
        FuncWarn("Attemp to unload a scene by a null or empty name.");
        co_return;
    }
    // Scenes are looked up by bare name: "Scenes/Battle.unity" becomes "Battle". A scene that is
    // not found is skipped silently.
    Scene* scene = Scenes::Find(std::filesystem::path(sceneName).stem().string());
    if (!scene)
        co_return;
    co_yield Wait(SceneLoader::UnloadAsync(*scene));
}

void MultiSceneWaiter::AddWaitHandler(std::shared_ptr<Routine> routine) {
    WaitHandlers().push_back(std::move(routine));
}

Routine MultiSceneWaiter::Wait() {
    // Waits for at least one handler, so with none added the routine does not end.
    while (WaitHandlers().empty())
        co_yield Engine::Wait::NextFrame();
    // The size is read anew on each pass and the pointer is copied, because a handler may add
    // others while it runs and so move the list's storage.
    for (size_t index = 0; index < WaitHandlers().size(); ++index) {
        const std::shared_ptr<Routine> routine = WaitHandlers()[index];
        while (routine->Step())
            co_yield routine->Current();
    }
    WaitHandlers().clear();
}

} // namespace Dravik::ZQ
