#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Describable.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Dravik::Engine {

/// A file handed to an asset loader.
struct AssetFile {
    /// Within the content, with its extension.
    std::string Path;
    std::string Bytes;
};

/// The classes that content may name, and the loaders of files that are not described JSON.
class TypeRegistry {
public:
    using Factory = Describable* (*)();
    using LoadFunction = std::function<std::shared_ptr<Asset>(const AssetFile&)>;

    struct Loader {
        std::type_index Type;
        std::string Extension;
        LoadFunction Load;
    };

    static TypeRegistry& Instance();

    /// Registers components, assets or other describable classes under their class names.
    template <std::derived_from<Describable>... Types>
    void Add() {
        (Register(typeid(Types), {}, &Construct<Types>), ...);
    }

    template <std::derived_from<Describable> T>
    void AddAs(std::string name) {
        Register(typeid(T), std::move(name), &Construct<T>);
    }

    /// Loads a `T` from files with that extension (".png"). Several types may share one. The loader reports a broken
    /// file by throwing; the file's name is added to the message.
    template <std::derived_from<Asset> T>
    void AddLoader(std::string extension, LoadFunction load) {
        RegisterLoader({typeid(T), std::move(extension), std::move(load)});
    }

    /// Null for a class that is not registered.
    std::unique_ptr<Describable> Create(std::string_view name) const;
    std::unique_ptr<Describable> Create(const std::type_info& type) const;
    const std::type_info* FindType(std::string_view name) const;
    const std::vector<Loader>& Loaders() const { return _loaders; }

private:
    template <typename T>
    static Describable* Construct() {
        return new T();
    }

    void Register(const std::type_info& type, std::string name, Factory factory);
    void RegisterLoader(Loader loader);

    std::map<std::string, const std::type_info*, std::less<>> _typesByName;
    std::unordered_map<std::type_index, Factory> _factories;
    std::vector<Loader> _loaders;
};

} // namespace Dravik::Engine
