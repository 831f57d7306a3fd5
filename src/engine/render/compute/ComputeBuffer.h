#pragma once

#include "engine/render/gl/GpuHandle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Dravik::Engine {

/// Memory that compute kernels read and write, laid out as their std430 block expects.
class ComputeBuffer {
public:
    /// Starts as zeros.
    explicit ComputeBuffer(size_t byteCount) : _contents(byteCount) {}
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;
    ~ComputeBuffer();

    size_t ByteCount() const { return _contents.size(); }

    /// Replaces all of the contents; the size must match.
    template <class T>
    void SetData(const std::vector<T>& values) {
        SetBytes(std::as_bytes(std::span(values)));
    }

    /// Asks for the contents as the kernels dispatched so far leave them, without waiting.
    void RequestReadBack();
    /// True once, when the requested contents have arrived and Data returns them.
    bool PollReadBack();
    bool IsReadBackPending() const { return _fence != nullptr; }

    /// What was last set or read back.
    template <class T>
    std::vector<T> Data() const {
        std::vector<T> values(_contents.size() / sizeof(T));
        if (!values.empty())
            std::memcpy(static_cast<void*>(values.data()), _contents.data(), values.size() * sizeof(T));
        return values;
    }

    /// Binds the buffer to a storage block's binding point, uploading it if it changed.
    void Bind(uint32_t binding);

private:
    void SetBytes(std::span<const std::byte> bytes);
    void Upload();
    void DropFence();

    std::vector<std::byte> _contents;
    bool _isChanged = true;
    GpuHandle _buffer;
    GpuHandle _snapshot;
    void* _fence = nullptr;
};

} // namespace Dravik::Engine
