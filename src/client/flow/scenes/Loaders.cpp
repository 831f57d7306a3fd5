/*
 * Runs a loader's three steps in time slices and tracks their progress. Load passes each step
 * through RunFast. SceneSequenceMultiLoaderBase maps the outer steps to overridable hooks, and
 * MultiSceneLoader loads one scene per list entry.
 */
#include "client/flow/scenes/Loaders.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/flow/RoutineStack.h"
#include "foundation/common/Errors.h"

namespace Dravik::ZQ {

Routine Loader::Load() {
    Progress = 0;
    for (Routine (Loader::*step)() : {&Loader::OnPreLoad, &Loader::OnLoad, &Loader::OnPostLoad})
        co_yield RunFast((this->*step)(), IsFullLoading ? MaxElapsedMilliseconds : 0);
    // Reached only when all three steps have ended; an exception in a step leaves OnFinish
    // unraised.
    Progress = 1;
    OnFinish(*this);
}

Routine SceneSequenceMultiLoaderBase::OnSequenceReleaseHandler() {
    // The two delegates run without a wait; only the handler between them can spread over frames.
    PreReleaseDelegate();
    co_yield OnReleaseHandler();
    PostReleaseDelegate();
}

void SceneSequenceMultiLoaderBase::SetProgressWeights(float weightOfPreload, float weightOfLoad,
                                                      float weightOfPostload) {
    const float sum = weightOfPreload + weightOfLoad + weightOfPostload;
    // Checked before anything is stored, so a throw keeps the old shares. Weights 1, 2 and 1
    // become 0.25, 0.5 and 0.25.
    if (weightOfPreload < 0 || weightOfLoad < 0 || weightOfPostload < 0 || sum == 0)
        throw ArgumentError("Invalid progress weights");
    _weightOfPreloadProgress = weightOfPreload / sum;
    _weightOfLoadProgress = weightOfLoad / sum;
    _weightOfPostloadProgress = weightOfPostload / sum;
}

void SceneSequenceMultiLoaderBase::ResetProgress() {
    Progress = 0;
    PreloadProgress = 0;
    PostloadProgress = 0;
}

Routine SceneSequenceMultiLoaderBase::OnPreLoad() {
    PreloadProgress = 0;
    co_yield PreloadHandler();
    PreloadProgress = 1;
}

Routine SceneSequenceMultiLoaderBase::OnPostLoad() {
    PostloadProgress = 0;
    co_yield PostloadHandler();
    PostloadProgress = 1;
}

void MultiSceneLoader::UpdateProgressCallback(const std::string& /*sceneName*/, float progress) {
    // For the third of four scenes, half loaded: 0.25 * (2 + 0.5) = 0.625.
    Progress = _loadInterval * (static_cast<float>(_loadIndex) + progress);
}

Routine MultiSceneLoader::OnEachLoad(std::string loadName) {
    const bool isAdditive = _loadIndex > 0;
    co_yield CatalogLoadManager::LoadSceneAsync(
        std::move(loadName), isAdditive,
        [this](const std::string& name, float progress) { UpdateProgressCallback(name, progress); });
}

} // namespace Dravik::ZQ
