#pragma once

#include "engine/assets/DataNode.h"
#include "engine/core/Describable.h"

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace Dravik::Engine {

/// Reads an object whose class the content chooses: {"Type": "Name", fields}, or the name alone. A class with a field
/// of its own called Type is named by "Class" instead. Making and filling are two steps so that an asset can be found
/// by those it refers to.
class InstanceReader {
public:
    /// Makes the named class, or `declared` if none is named.
    InstanceReader(DataNode node, const std::type_info& declared,
                   const std::function<bool(const Describable&)>& accepts);

    std::unique_ptr<Describable> Take() { return std::move(_made); }
    /// An asset may start as a copy of another, which its "Template" names.
    void Fill() const;

private:
    DataNode _node;
    std::unique_ptr<Describable> _made;
    Describable* _instance = nullptr;
    std::string_view _classKey;
    bool _isBareName = false;
};

} // namespace Dravik::Engine
