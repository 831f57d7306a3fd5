#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"

#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Dravik::ZQ {

/// Says where a configuration class is kept: `static constexpr FolderAttribute Attribute{"Core/Config"};`
struct FolderAttribute {
    std::string_view Description;
};

namespace DescriptionAttributeHelper {

/// The text of `T::Attribute`, own or inherited, if it is of kind `A`.
template <typename A, typename T>
bool GetDescription(std::string& description) {
    description.clear();
    if constexpr (requires { A{T::Attribute}.Description; }) {
        description = T::Attribute.Description;
        return true;
    } else {
        return false;
    }
}

} // namespace DescriptionAttributeHelper

/// Holds one configuration asset from its first use to teardown.
class ConfigSlot {
public:
    static std::string PathOf(std::string_view folder, const std::type_info& type);

    Asset* FindOrLoad(std::string (*getPath)(), AssetType type, void (*registerType)());

private:
    std::recursive_mutex _lock;
    std::shared_ptr<Asset> _instance;
    bool _applicationIsQuitting = false;
};

/// Base of an asset of which there is one, read on first use from config/<GetPath>.json. The class needs no
/// registration.
template <typename T>
class Config : public Asset {
public:
    /// Null, with a line in the log, if the file is missing or teardown has released the asset.
    static T* Instance() {
        const auto registerType = [] { TypeRegistry::Instance().Add<T>(); };
        return static_cast<T*>(_slot.FindOrLoad(&GetPath, AssetType::Of<T>(), registerType));
    }

    static std::string GetPath() {
        std::string folder;
        DescriptionAttributeHelper::GetDescription<FolderAttribute, T>(folder);
        return ConfigSlot::PathOf(folder, typeid(T));
    }

    /// The running client never writes configuration back, so there is nothing to mark.
    static void SetDirty() {}

private:
    static inline ConfigSlot _slot;
};

} // namespace Dravik::ZQ
