#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

namespace Dravik::ZQ {

/// Turns its object about the world's up axis, for the test scenes.
class Rotator final : public Component {
public:
    /// Degrees per second.
    float Speed = 30;

    void Describe(Schema& schema) override;

private:
    void Update() override;
};

} // namespace Dravik::ZQ
