#pragma once

#include "client/flow/scenes/SceneSequences.h"
#include "client/host/Config.h"
#include "client/host/Singleton.h"
#include "foundation/time/TimeSpan.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

enum class SceneState { Ready = 0, Releasing = 1, OnLoadStart = 2, Preloading = 3, Loading = 4, OnLoadEnd = 5 };

/// The shares of the five phases in a change's progress, used as they stand, and how long progress may stand still
/// in a watched change.
class MultiSceneConfig final : public Config<MultiSceneConfig> {
public:
    float WeightOfSequenceOnRelease = 0.2f;
    float WeightOfSequenceOnLoadStart = 0.2f;
    float WeightOfSequenceOnPreloadResource = 0.2f;
    float WeightOfSequenceOnLoadScene = 0.2f;
    float WeightOfSequenceOnLoadEnd = 0.2f;
    /// Milliseconds.
    int MaxWaitingTime = 5000;

    void Describe(Schema& schema) override;
};

/// The only way scenes change: one change at a time, through release, load start, preload, load and load end, each
/// a phase sequence, with one weighted progress. A change may be watched by a stall time-out that pauses it and asks
/// the caller's callback what to do.
///
/// A change is claimed at the request, so a second request in the same frame is refused as well. An error inside a
/// phase is logged, the change is abandoned without its finish callback, `OnChangeAbandoned` is raised, and the
/// manager is ready again.
class MultiSceneManager final : public Singleton<MultiSceneManager> {
public:
    using Action = std::function<void()>;

    /// Raised once per change, inside the release phase.
    Event<> OnCleanup;
    /// Raised with the error's message when a change is abandoned. Nothing will load the next screen, so whoever
    /// listens tells the player.
    Event<const std::string&> OnChangeAbandoned;

    float Progress() const { return _progress; }
    SceneState CurrentSceneState() const { return _currentSceneState; }
    /// Ready, and no change requested yet.
    bool IsReady() const { return _currentSceneState == SceneState::Ready && !_isClaimed; }

    /// With a plain preloader and no preload groups.
    void ChangeScene(std::shared_ptr<MultiSceneLoader> loader, std::optional<std::vector<std::string>> loadScenes,
                     bool loadEmptyScene, Action onFinish = {}, Action onTimeoutCallback = {});
    /// Throws an InvalidOperationError "Current scene state is not ready to load another scene." while a change is
    /// under way. With a time-out callback the change is watched.
    void ChangeScene(std::shared_ptr<SceneSequenceMultiLoaderBase> preloader,
                     std::shared_ptr<SceneSequenceMultiLoaderBase> loader,
                     std::optional<std::vector<std::string>> preloadGroups,
                     std::optional<std::vector<std::string>> loadScenes, bool loadEmptyScene, Action onFinish = {},
                     Action onTimeoutCallback = {});

    void ContinueOutOfTimeChangeScene();
    void StopOutOfTimeChangeScene();

    void AddOnLoadStartDelegates(const Event<>::Handler& action) {
        _sequenceOnLoadStart.OnSequenceStartEvents.Add(action);
    }
    void RemoveOnLoadStartDelegates(const Event<>::Handler& action) {
        _sequenceOnLoadStart.OnSequenceStartEvents.Remove(action);
    }
    void AddOnLoadStartHandlers(std::shared_ptr<Routine> routine) {
        _sequenceOnLoadStart.AddSceneSequenceHandlers(std::move(routine));
    }
    void RemoveOnLoadStartHandlers(const std::shared_ptr<Routine>& routine) {
        _sequenceOnLoadStart.RemoveSceneSequenceHandlers(routine);
    }
    void AddOnLoadEndHandlers(std::shared_ptr<Routine> routine) {
        _sequenceOnLoadEnd.AddSceneSequenceHandlers(std::move(routine));
    }
    void RemoveOnLoadEndHandlers(const std::shared_ptr<Routine>& routine) {
        _sequenceOnLoadEnd.RemoveSceneSequenceHandlers(routine);
    }
    void AddOnLoadEndDelegates(const Event<>::Handler& action) { _sequenceOnLoadEnd.OnSequenceEndEvents.Add(action); }
    void RemoveOnLoadEndDelegates(const Event<>::Handler& action) {
        _sequenceOnLoadEnd.OnSequenceEndEvents.Remove(action);
    }
    /// The load-start and load-end sequences only.
    void ClearAllDelegatesAndHandlers();

    void UnloadScenes(std::optional<std::vector<std::string>> sceneNames);
    void UnloadScene(std::string sceneName);
    static Routine UnloadScenesAsync(std::optional<std::vector<std::string>> sceneNames);
    /// By the file name alone, without folder and extension.
    static Routine UnloadSceneAsync(std::string sceneName);

    /// Raises OnCleanup; the release phase calls it.
    void Cleanup() { OnCleanup(); }

private:
    struct Change {
        std::shared_ptr<SceneSequenceMultiLoaderBase> Preloader;
        std::shared_ptr<SceneSequenceMultiLoaderBase> Loader;
        std::optional<std::vector<std::string>> PreloadGroups;
        std::optional<std::vector<std::string>> LoadScenes;
        bool LoadEmptyScene = false;
        Action OnFinish;
    };

    float UpdateProgress() const;
    void ResetSequences();
    Routine ChangeSceneRoutine(Change change);
    Routine WatchedChange(Change change, Action onTimeoutCallback);
    void RegisterReleaseSequences(SceneSequenceMultiLoaderBase& loader);

    SequenceOnRelease _sequenceOnRelease;
    SequenceOnLoadStart _sequenceOnLoadStart;
    SequenceOnLoading _sequenceOnPreloadResource;
    SequenceOnLoading _sequenceOnLoadScene;
    SequenceOnLoadEnd _sequenceOnLoadEnd;

    std::optional<TimeSpan> _waitingWatchStart;
    float _cacheProgress = 0;
    bool _isPause = false;
    bool _isStop = false;
    bool _isClaimed = false;
    float _progress = 0;
    SceneState _currentSceneState = SceneState::Ready;
};

/// Routines that anyone may register, run in order by whoever waits.
namespace MultiSceneWaiter {

void AddWaitHandler(std::shared_ptr<Routine> routine);
/// Waits while the list is empty, then runs the listed routines to their ends and empties the list.
Routine Wait();

} // namespace MultiSceneWaiter

} // namespace Dravik::ZQ
