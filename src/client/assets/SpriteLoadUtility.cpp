/*
 * Loads sprites asynchronously through AssetManager, keeping them in one shared level pool that is
 * created on demand.
 */
#include "client/assets/SpriteLoadUtility.h"

#include "client/assets/AssetManager.h"
#include "foundation/common/Errors.h"

namespace Dravik::ZQ::SpriteLoadUtility {

const std::string& SpriteLoadUtilityPoolName() {
    static const std::string name = "SpriteLoadUtility";
    // Checked at each call rather than once, so a pool that has since gone is made again before
    // the next load names it.
    if (!AssetManager::IsPoolExist(name))
        AssetManager::CreatePool(name, AssetPoolType::Level);
    return name;
}

void LoadSprite(const std::string& texturePath, std::function<void(std::shared_ptr<Engine::Sprite>)> callback) {
    if (!callback)
        throw ArgumentError("The sprite's callback must not be null.");
    AssetManager::GetAssetAsync<Engine::Sprite>(
        texturePath, SpriteLoadUtilityPoolName(),
        [callback = std::move(callback)](std::shared_ptr<Engine::Sprite> sprite, const ParamArray&) {
            callback(std::move(sprite));
        });
}

} // namespace Dravik::ZQ::SpriteLoadUtility
