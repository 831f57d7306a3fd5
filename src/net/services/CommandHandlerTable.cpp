/*
 * Adds the warnings to the table's locked operations: a routing key is formed, the two-argument
 * Set or Remove does the work, and its result decides what is logged.
 */
#include "net/services/CommandHandlerTable.h"

#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"

#include <fmt/format.h>

namespace Dravik::Net {

bool CommandHandlerTable::Add(SubsystemCategory category, CommandCode command, const ServiceCommandHandler& handler,
                              const std::string& owner, std::string_view separator, const CallSite& site) {
    if (!handler) {
        FuncWarn(site, fmt::format("{0} Invalid handler.", owner));
        return false;
    }
    // The new handler is already in place when the warning is written; the conflict does not undo
    // it. Adding the same handler twice also warns, since the old one is not empty.
    if (const auto old = Set(RoutingKey(category, command), handler)) {
        FuncWarn(site, fmt::format("{0} Categroy : {1}{2}Command : {3} already have handler {4} conflict {5}.", owner,
                                   EnumToString(category), separator, command.Value, old.Method(), handler.Method()));
    }
    return true;
}

bool CommandHandlerTable::Remove(SubsystemCategory category, CommandCode command, const ServiceCommandHandler& handler,
                                 const std::string& owner, std::string_view separator, const CallSite& site) {
    if (!handler) {
        FuncWarn(site, fmt::format("{0} Invalid handler.", owner));
        return false;
    }
    // The lock is held only inside this call, so the warnings below are written without it.
    const Removal removal = Remove(RoutingKey(category, command), handler);
    if (removal == Removal::NoHandler)
        FuncWarn(site, fmt::format("{0} Categroy : {1}{2}Command : {3} have no handler.", owner, EnumToString(category),
                                   separator, command.Value));
    else if (removal == Removal::AnotherHandler)
        FuncWarn(site, fmt::format("{0} Categroy : {1}{2}Command : {3} have another handler.", owner,
                                   EnumToString(category), separator, command.Value));
    // True even if nothing was removed; only an empty handler gives false.
    return true;
}

} // namespace Dravik::Net
