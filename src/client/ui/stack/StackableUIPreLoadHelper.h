#pragma once

#include "client/flow/GameStateEvent.h"

namespace Dravik::ZQ::UI {

/// The loading step before the lobby that loads every registered screen hidden, and waits until all are in.
class StackableUIPreLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PostloadHandler() override;
};

} // namespace Dravik::ZQ::UI
