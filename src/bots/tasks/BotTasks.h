#pragma once

namespace Dravik::AI::BehaviourTree {
class TreeTypes;
}

namespace Dravik::ZQ::AI {

/// The bot library's tasks and variable types, which bot trees name.
void RegisterBotTasks(Dravik::AI::BehaviourTree::TreeTypes& types);

void RegisterActionTasks(Dravik::AI::BehaviourTree::TreeTypes& types);
void RegisterMovementTasks(Dravik::AI::BehaviourTree::TreeTypes& types);
void RegisterPerceptionTasks(Dravik::AI::BehaviourTree::TreeTypes& types);
void RegisterVariableTasks(Dravik::AI::BehaviourTree::TreeTypes& types);

} // namespace Dravik::ZQ::AI
