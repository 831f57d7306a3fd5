#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Routine.h"
#include "foundation/events/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// A loading routine in three steps, pre-load, load and post-load, with a progress from 0 to 1. In full mode the steps
/// that only ask for the next frame run back to back for up to 30 ms of each frame; any other wait ends the slice.
class Loader {
public:
    static constexpr int MaxElapsedMilliseconds = 30;

    virtual ~Loader() = default;

    /// Raised once each time Load ends.
    Event<Loader&> OnFinish;
    bool IsFullLoading = false;
    float Progress = 0;

    /// May run more than once; the loader must outlive the routine.
    Routine Load();

protected:
    virtual Routine OnPreLoad() { return {}; }
    virtual Routine OnLoad() { return {}; }
    virtual Routine OnPostLoad() { return {}; }
};

/// A loader whose load step goes through a list, one item after the other.
template <typename T>
class BatchLoader : public Loader {
public:
    /// Read when the load step starts.
    std::optional<std::vector<T>> LoadObjects;
    T LoadingObject{};

protected:
    virtual Routine OnEachLoad(T /*item*/) { return {}; }

    Routine OnLoad() override {
        _loadIndex = 0;
        _loadInterval = 1;
        if (!LoadObjects || LoadObjects->empty())
            co_return;
        _loadInterval = 1.0f / static_cast<float>(LoadObjects->size());
        for (_loadIndex = 0; _loadIndex < static_cast<int>(LoadObjects->size()); ++_loadIndex) {
            Progress = _loadInterval * static_cast<float>(_loadIndex);
            LoadingObject = (*LoadObjects)[static_cast<size_t>(_loadIndex)];
            co_yield OnEachLoad(LoadingObject);
        }
    }

    int _loadIndex = 0;
    float _loadInterval = 0;
};

/// The loader of a scene change's phase: release hooks that run at the start of the next change, pre- and post-load
/// hooks around the list, and the weights of the three parts in the phase's progress. It loads in full mode.
class SceneSequenceMultiLoaderBase : public BatchLoader<std::string> {
public:
    SceneSequenceMultiLoaderBase() { IsFullLoading = true; }

    float PreloadProgress = 0;
    float PostloadProgress = 0;

    float WeightOfPreloadProgress() const { return _weightOfPreloadProgress; }
    float WeightOfLoadProgress() const { return _weightOfLoadProgress; }
    float WeightOfPostloadProgress() const { return _weightOfPostloadProgress; }

    /// Pre-release, on-release, post-release: a new routine each time.
    Routine OnSequenceReleaseHandler();
    /// Throws an ArgumentError "Invalid progress weights" for a negative weight or a zero sum; stores the shares.
    void SetProgressWeights(float weightOfPreload, float weightOfLoad, float weightOfPostload);
    void ResetProgress();

    virtual void PreReleaseDelegate() {}
    virtual Routine OnReleaseHandler() { return {}; }
    virtual void PostReleaseDelegate() {}
    virtual Routine PreloadHandler() { return {}; }
    virtual Routine PostloadHandler() { return {}; }

protected:
    Routine OnPreLoad() override;
    Routine OnPostLoad() override;

private:
    float _weightOfPreloadProgress = 0;
    float _weightOfLoadProgress = 1;
    float _weightOfPostloadProgress = 0;
};

/// Loads each listed name as a scene through the content catalogue: the first replaces every loaded scene, the others
/// are added to it.
class MultiSceneLoader : public SceneSequenceMultiLoaderBase {
public:
    static constexpr std::string_view EmptyScene = "Empty";

    void UpdateProgressCallback(const std::string& sceneName, float progress);

protected:
    Routine OnEachLoad(std::string loadName) override;
};

} // namespace Dravik::ZQ
