#pragma once

#include "client/flow/scenes/Loaders.h"
#include "foundation/events/Event.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// One phase of a scene change: a routine with a progress of its own from 0 to 1.
class SceneSequenceFrame {
public:
    virtual ~SceneSequenceFrame() = default;

    float Progress = 0;

    /// Progress 0, the phase's work, progress 1.
    Routine ProceedSequence();
    void ResetProgress() { Progress = 0; }

protected:
    virtual Routine MainSceneSequence() = 0;
};

/// A phase that runs a list of routine objects one after the other. An object runs once: once it has ended it adds
/// nothing when the list runs again.
class SceneSequenceBasic : public SceneSequenceFrame {
public:
    /// An object that is listed already is not listed twice.
    void AddSceneSequenceHandlers(std::shared_ptr<Routine> routine);
    void RemoveSceneSequenceHandlers(const std::shared_ptr<Routine>& routine);
    virtual void Clear() { _sceneSequenceHandlers.clear(); }

protected:
    Routine MainSceneSequence() override;

    std::vector<std::shared_ptr<Routine>> _sceneSequenceHandlers;
    int _sequenceIndex = 0;
    float _sequenceInterval = 1;
};

/// The release phase: the routines that the previous change's loaders registered, then, optionally, the scene "Empty"
/// in place of every scene, then the cleanup.
class SequenceOnRelease final : public SceneSequenceBasic {
public:
    static constexpr std::string_view _emptyScene = "Empty";

    bool LoadEmptyScene = false;

protected:
    Routine MainSceneSequence() override;
};

class SequenceOnLoadStart final : public SceneSequenceBasic {
public:
    /// Raised before the routines run.
    Event<> OnSequenceStartEvents;
    void Clear() override;

protected:
    Routine MainSceneSequence() override;
};

class SequenceOnLoadEnd final : public SceneSequenceBasic {
public:
    /// Raised after the routines have run.
    Event<> OnSequenceEndEvents;
    void Clear() override;

protected:
    Routine MainSceneSequence() override;
};

/// A phase that runs one loader; its progress weighs the loader's three parts.
class SequenceOnLoading final : public SceneSequenceFrame {
public:
    std::shared_ptr<SceneSequenceMultiLoaderBase> Loader;

protected:
    Routine MainSceneSequence() override;
};

} // namespace Dravik::ZQ
