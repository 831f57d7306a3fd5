#include "client/ui/stack/StackableUIPreLoadHelper.h"

#include "client/ui/stack/StackableUISystem.h"

#include <memory>

namespace Dravik::ZQ::UI {

Routine StackableUIPreLoadHelper::PostloadHandler() {
    auto done = std::make_shared<bool>(false);
    StackableUISystem::Instance()->PreLoadALLUI([done] { *done = true; });
    // Checked once a frame: the screens arrive as their scenes load.
    while (!*done)
        co_yield Engine::Wait::NextFrame();
}

} // namespace Dravik::ZQ::UI
