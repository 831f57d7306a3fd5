#pragma once

#include <deque>
#include <utility>

namespace Dravik::ZQ::AI {

/// Hands back returned objects, oldest first, before it makes new ones. It resets nothing and checks nothing: an object
/// returned twice comes out twice.
template <typename T>
class ObjectPool {
public:
    T Spawn() {
        if (_queue.empty())
            return T();
        T value = std::move(_queue.front());
        _queue.pop_front();
        return value;
    }

    void Despawn(T value) { _queue.push_back(std::move(value)); }
    size_t Count() const { return _queue.size(); }

private:
    std::deque<T> _queue;
};

} // namespace Dravik::ZQ::AI
