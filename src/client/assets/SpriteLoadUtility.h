#pragma once

#include "engine/ui/graphics/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace Dravik::ZQ::SpriteLoadUtility {

/// "SpriteLoadUtility"; reading it makes that level pool when it does not exist.
const std::string& SpriteLoadUtilityPoolName();

/// Loads the sprite at the address into the utility's pool and hands it over, or null after a failed load. A sprite
/// loaded before answers at once.
void LoadSprite(const std::string& texturePath, std::function<void(std::shared_ptr<Engine::Sprite>)> callback);

} // namespace Dravik::ZQ::SpriteLoadUtility
