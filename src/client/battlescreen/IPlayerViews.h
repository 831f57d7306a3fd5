#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::ZQ {

/// What the battle asks of the players' views, which live in a module above it. The scene's player view manager
/// answers; a battle without views has none.
class IPlayerViews {
public:
    virtual ~IPlayerViews() = default;

    /// The view object of that player; null without one.
    virtual Engine::SceneObject* PlayerView(int32_t playerIndex) const = 0;
    /// Dresses a posed model of the outfit with the accessories of those attribute ids, in their variant for the
    /// winners' show. `done` runs once every accessory is on or has failed.
    virtual void DressWinPose(Engine::SceneObject& model, int32_t outfitID, std::span<const int32_t> attrIDs,
                              std::function<void()> done) = 0;
};

} // namespace Dravik::ZQ
