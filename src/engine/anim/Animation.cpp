/*
 * Registers the animation types with the TypeRegistry, in one call that has to run before content
 * using them is loaded.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/bones/BoneCloth.h"
#include "engine/anim/bones/PositionConstraint.h"
#include "engine/anim/bones/RotationConstraint.h"
#include "engine/anim/clip/ClipPlayer.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/anim/sequence/Tracks.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::Engine {

void RegisterAnimation(TypeRegistry& registry) {
    registry
        .Add<AnimClip, ClipPlayer, StateGraph, AnimStateMachine, BoneCloth, RotationConstraint, PositionConstraint>();
    registry.Add<Sequence, SequencePlayer, AnimTrack, ActivationTrack>();
    // Registered under an explicit name that differs from the class name; content refers to
    // "Tween", so changing the string breaks it.
    registry.AddAs<TweenAnimation>("Tween");
}

} // namespace Dravik::Engine
