#pragma once

#include "battle/state/containers/CheckedArray.h"

#include <algorithm>
#include <memory>
#include <ranges>
#include <span>

namespace Dravik::ZQ::GameCore {

/// A record that holds an array, and so has to copy itself from one battle state into another.
template <typename T>
concept ICopyable = requires(const T& source, T& target) {
    source.CopyTo(target);
};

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

    /// Makes this a private array of these elements, in the old storage if nobody else refers to that.
    template <std::ranges::sized_range Elements>
    void Assign(const Elements& elements) {
        Reset(std::ranges::size(elements));
        std::ranges::copy(elements, begin());
    }

    /// Gives `target` its own elements, equal to these.
    void CopyTo(SharedArray& target) const { target.Assign(Span()); }

    bool operator==(const SharedArray& other) const { return std::ranges::equal(Span(), other.Span()); }

private:
    std::span<T> Span() const { return _elements ? std::span<T>(*_elements) : std::span<T>(); }

    std::shared_ptr<std::vector<T>> _elements;
};

} // namespace Dravik::ZQ::GameCore
