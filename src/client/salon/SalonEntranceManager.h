#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Dravik::ZQ {

/// A disc on the salon's floor where players come in.
struct SalonEntrance {
    Vec3 Center{0, 0, 0};
    float Radius = 0;

    /// A point spread evenly over the disc.
    Vec3 Next() const;
    void Describe(Schema& schema);
};

/// Picks where a player without a remembered place comes into the salon.
class SalonEntranceManager final : public Component {
public:
    /// A point of a randomly chosen entrance; the origin without entrances.
    Vec3 Next() const;

    void Describe(Schema& schema) override;

private:
    std::vector<SalonEntrance> _entrances;
};

} // namespace Dravik::ZQ
