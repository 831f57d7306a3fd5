#pragma once

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::GameCore {

[[noreturn]] void ThrowIndexOutOfRange(int64_t index, size_t length);

/// A vector whose `[]` takes a signed index and raises `OutOfRangeError` in every build. A snapshot brings player, slot
/// and node indices that nothing has validated, so the battle state holds no unchecked array.
template <typename T>
class CheckedArray : public std::vector<T> {
public:
    using std::vector<T>::vector;

    int32_t Length() const { return static_cast<int32_t>(this->size()); }
    bool HasIndex(int64_t index) const { return static_cast<uint64_t>(index) < this->size(); }

    T& operator[](int64_t index) { return this->data()[Checked(index)]; }
    const T& operator[](int64_t index) const { return this->data()[Checked(index)]; }

private:
    int64_t Checked(int64_t index) const {
        if (!HasIndex(index)) [[unlikely]]
            ThrowIndexOutOfRange(index, this->size());
        return index;
    }
};

/// A rectangular array, addressed as `grid(row, column)` with each dimension checked on its own.
template <typename T>
class CheckedGrid {
public:
    CheckedGrid() = default;
    CheckedGrid(size_t rows, size_t columns) : _rows(rows), _columns(columns), _cells(rows * columns) {}

    int32_t Rows() const { return static_cast<int32_t>(_rows); }
    int32_t Columns() const { return static_cast<int32_t>(_columns); }

    T& operator()(int64_t row, int64_t column) { return _cells[Offset(row, column)]; }
    const T& operator()(int64_t row, int64_t column) const { return _cells[Offset(row, column)]; }

    /// Every cell, row by row.
    auto begin() const { return _cells.begin(); }
    auto end() const { return _cells.end(); }

private:
    size_t Offset(uint64_t row, uint64_t column) const {
        if (row >= _rows) [[unlikely]]
            ThrowIndexOutOfRange(static_cast<int64_t>(row), _rows);
        if (column >= _columns) [[unlikely]]
            ThrowIndexOutOfRange(static_cast<int64_t>(column), _columns);
        return row * _columns + column;
    }

    size_t _rows = 0;
    size_t _columns = 0;
    std::vector<T> _cells;
};

} // namespace Dravik::ZQ::GameCore
