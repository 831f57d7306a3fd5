#include "client/salon/SalonEntranceManager.h"

#include "engine/assets/Schema.h"
#include "engine/math/ViewRandom.h"

#include <cmath>

namespace Dravik::ZQ {

Vec3 SalonEntrance::Next() const {
    // The square root spreads the points evenly over the area rather than bunching them at the centre.
    const float r = std::sqrt(Engine::ViewRandom::Value()) * Radius;
    const float a = Engine::ViewRandom::Value() * 6.2831855f;
    return {Center.x + r * std::cos(a), Center.y, Center.z + r * std::sin(a)};
}

void SalonEntrance::Describe(Schema& schema) {
    schema("Center", Center)("Radius", Radius);
}

Vec3 SalonEntranceManager::Next() const {
    if (_entrances.empty())
        return Vec3(0);
    const int index = Engine::ViewRandom::Range(0, static_cast<int>(_entrances.size()));
    return _entrances[static_cast<size_t>(index)].Next();
}

void SalonEntranceManager::Describe(Schema& schema) {
    schema("Entrances", _entrances);
}

} // namespace Dravik::ZQ
