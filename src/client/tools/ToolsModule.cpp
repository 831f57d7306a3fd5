#include "client/tools/ToolsModule.h"

#include "client/tools/UIGMCommand.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterTools(Engine::TypeRegistry& types) {
    types.Add<UIGMCommand>();
}

} // namespace Dravik::ZQ
