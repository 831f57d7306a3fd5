#pragma once

#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// A handle into a `DynamicEntityStore`. Zero-initialised, it names the first entity of a store: that is not `Null`.
struct Entity {
    int32_t Index;
    /// The slot's version when the entity was made.
    int32_t Version;

    static const Entity Null;

    ZQ_FIELDS(Index, Version);
    int32_t GetHashCode() const { return HashFields397(*this); }
};

inline constexpr Entity Entity::Null{-1, -1};

/// The payload of the trees that index entities in space. Inner nodes carry the null entity.
struct EntityNodeData {
    GameCore::Entity Entity;

    void SetValid(bool valid) {
        if (!valid)
            Entity = GameCore::Entity::Null;
    }

    EntityNodeData Merge(const EntityNodeData&) const { return {GameCore::Entity::Null}; }

    ZQ_FIELDS(Entity);
};

} // namespace Dravik::ZQ::GameCore
