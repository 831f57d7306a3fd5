#pragma once

namespace Dravik::Engine {

class Schema;

/// A class that content can name and fill. See engine/assets/Schema.h.
class Describable {
public:
    virtual ~Describable() = default;

    /// Lists the authored fields and the bindable operations. An override calls its base's first.
    virtual void Describe(Schema&) {}
};

} // namespace Dravik::Engine
