#pragma once

#include <unordered_map>

namespace Dravik::Engine {

class Describable;
class Object;

/// The objects and components of an original, each with its counterpart in the clone being made.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { _copies[&original] = &copy; }

    Object* Find(const Object* original) const {
        const auto found = _copies.find(original);
        return found == _copies.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

void CopyFields(const Describable& from, Describable& to, const CloneMap& map);

} // namespace Dravik::Engine
