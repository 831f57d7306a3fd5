#pragma once

#include "engine/core/Routine.h"

#include <vector>

namespace Dravik::Engine {

class Component;

/// Resumes the started routines. Internal to the frame loop and to Component.
namespace RoutineRunner {

enum class Moment { AfterUpdate, FixedStep, EndOfFrame };

RoutineHandle Start(Routine routine, Component& owner, std::vector<RoutineHandle>& ownersRoutines);
/// Resumes, in the order they were started, the routines whose wait is over.
void Resume(Moment moment);
void Clear();

} // namespace RoutineRunner

} // namespace Dravik::Engine
