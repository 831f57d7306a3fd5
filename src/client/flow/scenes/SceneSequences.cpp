/*
 * Runs the phases of a scene change as nested routines. ProceedSequence puts a phase's progress at
 * 0, yields the phase's own work and sets 1 once that has ended. The list phases run their
 * registered routines in turn and add their events or scene work before or after the list. The
 * loading phase steps its loader itself instead of yielding it, so that it can recompute progress
 * after every step.
 */
#include "client/flow/scenes/SceneSequences.h"

#include "client/flow/RoutineStack.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

/// Runs a shared routine object to its end, however often it is asked to.
Routine RunShared(std::shared_ptr<Routine> routine) {
    while (routine->Step())
        co_yield routine->Current();
}

} // namespace

Routine SceneSequenceFrame::ProceedSequence() {
    Progress = 0;
    co_yield MainSceneSequence();
    Progress = 1;
}

void SceneSequenceBasic::AddSceneSequenceHandlers(std::shared_ptr<Routine> routine) {
    if (std::ranges::find(_sceneSequenceHandlers, routine) == _sceneSequenceHandlers.end())
        _sceneSequenceHandlers.push_back(std::move(routine));
}

void SceneSequenceBasic::RemoveSceneSequenceHandlers(const std::shared_ptr<Routine>& routine) {
    std::erase(_sceneSequenceHandlers, routine);
}

Routine SceneSequenceBasic::MainSceneSequence() {
    _sequenceIndex = 0;
    if (_sceneSequenceHandlers.empty())
        co_return;
    // With four routines the interval is 0.25, so progress reads 0, 0.25, 0.5 and 0.75 as they
    // start; ProceedSequence sets the final 1.
    _sequenceInterval = 1.0f / static_cast<float>(_sceneSequenceHandlers.size());
    for (; _sequenceIndex < static_cast<int>(_sceneSequenceHandlers.size()); ++_sequenceIndex) {
        Progress = _sequenceInterval * static_cast<float>(_sequenceIndex);
        co_yield RunShared(_sceneSequenceHandlers[static_cast<size_t>(_sequenceIndex)]);
    }
}

Routine SequenceOnRelease::MainSceneSequence() {
    co_yield SceneSequenceBasic::MainSceneSequence();
    // Release routines serve one change, so the list is emptied once they have run. The load-start
    // and load-end lists stay until someone removes or clears them.
    _sceneSequenceHandlers.clear();
    if (LoadEmptyScene) {
        SceneLoader::Load(_emptyScene, SceneLoadMode::Single);
        co_yield Wait::NextFrame();
    }
    if (const auto manager = MultiSceneManager::Existing())
        manager->Cleanup();
    Resources::UnloadUnused();
}

void SequenceOnLoadStart::Clear() {
    SceneSequenceBasic::Clear();
    OnSequenceStartEvents.Clear();
}

Routine SequenceOnLoadStart::MainSceneSequence() {
    OnSequenceStartEvents();
    co_yield SceneSequenceBasic::MainSceneSequence();
}

void SequenceOnLoadEnd::Clear() {
    SceneSequenceBasic::Clear();
    OnSequenceEndEvents.Clear();
}

Routine SequenceOnLoadEnd::MainSceneSequence() {
    co_yield SceneSequenceBasic::MainSceneSequence();
    OnSequenceEndEvents();
}

Routine SequenceOnLoading::MainSceneSequence() {
    // The local copy keeps this loader alive until the routine ends, even if the Loader member is
    // replaced meanwhile.
    const std::shared_ptr<SceneSequenceMultiLoaderBase> loader = Loader;
    if (!loader)
        co_return;
    const auto update = [this, &loader] {
        Progress = loader->WeightOfPreloadProgress() * loader->PreloadProgress +
                   loader->WeightOfLoadProgress() * loader->Progress +
                   loader->WeightOfPostloadProgress() * loader->PostloadProgress;
    };
    RoutineStack load(loader->Load());
    while (load.Step()) {
        update();
        co_yield load.Current();
    }
    // The step that finishes the load ends the loop without entering its body, so the loader's
    // last values are picked up here.
    update();
}

} // namespace Dravik::ZQ
