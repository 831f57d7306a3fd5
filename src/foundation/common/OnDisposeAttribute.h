#pragma once

#include "foundation/logging/Log.h"

#include <string_view>

namespace Dravik {

/// A method that runs when its object is disposed.
template <typename Class>
struct DisposeStep {
    /// "Class.Method", for the log.
    std::string_view Name;
    void (Class::*Method)();
};

namespace OnDisposeAttribute {

/// Runs the steps that a class lists, if it lists any. A step that fails is logged and the others still run.
///
///     static auto DisposeSteps() { return std::array{DisposeStep<Room>{"Room.Leave", &Room::Leave}}; }
template <typename Class>
void Dispose([[maybe_unused]] Class& object) {
    if constexpr (requires { Class::DisposeSteps(); }) {
        for (const auto& step : Class::DisposeSteps()) {
            try {
                (object.*step.Method)();
            } catch (...) {
                FuncCurrentException(fmt::format("[{}]", step.Name));
            }
        }
    }
}

} // namespace OnDisposeAttribute
} // namespace Dravik
