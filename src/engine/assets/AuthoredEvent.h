#pragma once

#include "engine/assets/DataNode.h"
#include "engine/assets/OperationArgument.h"
#include "engine/core/Ref.h"
#include "foundation/events/Event.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Dravik::Engine {

class CloneMap;

/// The operations that content has bound to an event: "Target.Operation", {"Target.Operation": argument}, or a list of
/// these. The target is looked up like any reference; the operation belongs to one of its components, or is
/// SetActive. Without a target the nearest object upwards that has the operation is meant.
class AuthoredCalls {
public:
    /// A call whose target is gone is skipped. One without an authored argument gets `passed`.
    void Invoke(const OperationArgument& passed = {}) const;
    bool IsEmpty() const { return _calls.empty(); }

    void Read(const DataNode& node);
    void CopyFrom(const AuthoredCalls& original, const CloneMap& map);

private:
    struct Call {
        Ref<Object> Target;
        std::string Operation;
        std::optional<DataNode> Argument;
        Ref<SceneObject> Anchor;
    };

    void Bind(const DataNode& node, std::string_view text, std::optional<DataNode> argument);

    std::vector<Call> _calls;
};

/// An event that code subscribes to as usual, and that content can bind operations to. Those run first.
template <typename... Args>
class AuthoredEvent : public Event<Args...> {
public:
    AuthoredCalls Authored;

    void Raise(Args... args) const {
        Authored.Invoke(FirstOf(args...));
        Event<Args...>::Raise(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    friend void ReadField(const DataNode& node, AuthoredEvent& event) { event.Authored.Read(node); }
    friend void CopyField(const AuthoredEvent& from, AuthoredEvent& to, const CloneMap& map) {
        to.Authored.CopyFrom(from.Authored, map);
    }

private:
    static OperationArgument FirstOf() { return {}; }

    template <typename T, typename... Rest>
    static OperationArgument FirstOf([[maybe_unused]] const T& first, const Rest&...) {
        if constexpr (std::is_same_v<T, bool>)
            return first;
        else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            return static_cast<double>(first);
        else if constexpr (std::is_convertible_v<T, std::string_view>)
            return std::string(first);
        else
            return {};
    }
};

} // namespace Dravik::Engine
