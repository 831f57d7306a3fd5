#pragma once

#include "battle/state/containers/CheckedArray.h"

#include <algorithm>
#include <memory>
#include <span>

namespace Dravik::ZQ::GameCore {

/// An array inside a record. Copies of the record refer to the same elements, so copying never allocates and a write
/// through one copy shows in all. Default-constructed, it is empty.
template <typename T>
class SharedArray {
public:
    SharedArray() = default;
    SharedArray(std::vector<T> elements) : _elements(std::make_shared<std::vector<T>>(std::move(elements))) {}

    int32_t Length() const { return static_cast<int32_t>(size()); }
    size_t size() const { return Span().size(); }
    bool empty() const { return size() == 0; }
    auto begin() const { return Span().begin(); }
    auto end() const { return Span().end(); }

    T& operator[](int64_t index) const {
        if (static_cast<uint64_t>(index) >= size()) [[unlikely]]
            ThrowIndexOutOfRange(index, size());
        return Span()[static_cast<size_t>(index)];
    }

    /// Makes this a private array of `length` zeroed elements, in the old storage if nobody else refers to that.
    void Reset(size_t length) {
        if (_elements.use_count() == 1)
            _elements->assign(length, T{});
        else
            _elements = length == 0 ? nullptr : std::make_shared<std::vector<T>>(length);
    }

    /// Gives `target` its own elements, equal to these.
    void CopyTo(SharedArray& target) const {
        target.Reset(size());
        std::ranges::copy(Span(), target.begin());
    }

    bool operator==(const SharedArray& other) const { return std::ranges::equal(Span(), other.Span()); }

private:
    std::span<T> Span() const { return _elements ? std::span<T>(*_elements) : std::span<T>(); }

    std::shared_ptr<std::vector<T>> _elements;
};

} // namespace Dravik::ZQ::GameCore
