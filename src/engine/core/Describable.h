#pragma once

#include <type_traits>

namespace Dravik::Engine {

class Schema;

/// A class that content can name and fill. See engine/assets/Schema.h.
class Describable {
public:
    virtual ~Describable() = default;

    /// Lists the authored fields and the bindable operations. An override calls its base's first.
    virtual void Describe(Schema&) {}
};

template <typename T, typename Base>
bool IsA([[maybe_unused]] const Base& value) {
    if constexpr (std::is_base_of_v<T, Base>)
        return true;
    else
        return dynamic_cast<const T*>(&value) != nullptr;
}

} // namespace Dravik::Engine
