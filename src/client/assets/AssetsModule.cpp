/*
 * Registers the asset layer's components and sound bank loaders, and adds the bundle configuration
 * as a receiver of web settings.
 */
#include "client/assets/AssetsModule.h"

#include "client/assets/AssetBundleManagerConfig.h"
#include "client/assets/AssetReference.h"
#include "client/assets/AudioBankLoaders.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/assets/pools/ReusePools.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterAssets(TypeRegistry& types) {
    types.Add<Keeper, ObjectReusePool, AssetReferenceSceneObjectLoader>();
    RegisterAudioBankLoaders(types);
    // The receiver is passed as a function, so Instance() is reached only when that is called.
    WebConfigSetting::AddReceiver("AssetBundleManagerConfig",
                                  [] { return static_cast<IWebConfigUpdate*>(AssetBundleManagerConfig::Instance()); });
}

} // namespace Dravik::ZQ
