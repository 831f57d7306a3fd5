#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "engine/assets/Asset.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ {

/// The battle items that a player has without owning any, in order.
class PlayerDefaultItems final : public Engine::Asset {
public:
    /// The shipped list.
    static constexpr std::string_view Address = "config/PlayerDefaultItems";

    const std::vector<std::shared_ptr<Gameplay::ZQ::GameData::ScriptableItemData>>& IDs() const { return _items; }

    void Describe(Engine::Schema& schema) override;

private:
    std::vector<std::shared_ptr<Gameplay::ZQ::GameData::ScriptableItemData>> _items;
};

} // namespace Dravik::ZQ
