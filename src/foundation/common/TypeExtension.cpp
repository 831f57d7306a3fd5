#include "foundation/common/TypeExtension.h"

#include "foundation/collections/OrderedMap.h"

#include <algorithm>
#include <mutex>

namespace Dravik::TypeExtension {
namespace {

struct ClassTree {
    bool IsDerived(std::type_index type, std::type_index baseType) const {
        for (const auto* base = DirectBases.TryGet(type); base; base = DirectBases.TryGet(*base)) {
            if (*base == baseType)
                return true;
        }
        return false;
    }

    bool IsLeaf(std::type_index type) const {
        return std::ranges::none_of(DirectBases, [type](const auto& entry) { return entry.second == type; });
    }

    std::mutex Mutex;
    OrderedMap<std::type_index, std::type_index> DirectBases;
};

ClassTree& Tree() {
    static auto& tree = *new ClassTree;
    return tree;
}

} // namespace

void Register(std::type_index type, std::type_index directBase) {
    const std::lock_guard lock(Tree().Mutex);
    Tree().DirectBases.insert_or_assign(type, directBase);
}

bool IsDerivedTypeOf(std::type_index type, std::type_index baseType) {
    const std::lock_guard lock(Tree().Mutex);
    return Tree().IsDerived(type, baseType);
}

std::vector<std::type_index> GetFinalDerivedTypes(std::type_index baseType) {
    const std::lock_guard lock(Tree().Mutex);
    std::vector<std::type_index> leaves;
    for (const auto& [type, directBase] : Tree().DirectBases) {
        if (Tree().IsDerived(type, baseType) && Tree().IsLeaf(type))
            leaves.push_back(type);
    }
    return leaves;
}

} // namespace Dravik::TypeExtension
