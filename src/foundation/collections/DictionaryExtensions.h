#pragma once

#include <functional>
#include <utility>

namespace Dravik::DictionaryExtensions {

/// The value of `key`, made by `factory(key)` if it is missing. If the factory throws, nothing is added.
template <typename Dictionary, typename Factory>
auto& GetOrAdd(Dictionary& dictionary, const typename Dictionary::key_type& key, Factory&& factory) {
    if (const auto found = dictionary.find(key); found != dictionary.end())
        return found->second;
    return dictionary.try_emplace(key, std::invoke(std::forward<Factory>(factory), key)).first->second;
}

} // namespace Dravik::DictionaryExtensions
