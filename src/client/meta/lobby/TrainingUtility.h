#pragma once

namespace Dravik::ZQ {

/// How the next battle scene is to be played offline. The training step of the flow sets `IsTraining`, the lobby's
/// tutorial button sets `IsTutorial`; the battle manager clears both when its scene goes.
struct TrainingUtility {
    static inline bool IsTraining = false;
    static inline bool IsTutorial = false;
};

} // namespace Dravik::ZQ
