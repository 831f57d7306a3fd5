/*
 * Keeps a copy of the bytes on the CPU beside the GL buffer that kernels work on, and moves data
 * between them as late as it can. New bytes only raise a flag; the upload waits for the next bind
 * or read-back request. A read-back copies the buffer to a snapshot behind a fence, which the
 * caller polls until the CPU copy can be refreshed.
 */
#include "engine/render/compute/ComputeBuffer.h"

#include "engine/platform/Window.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Dravik::Engine {

ComputeBuffer::~ComputeBuffer() {
    DropFence();
}

void ComputeBuffer::SetBytes(std::span<const std::byte> bytes) {
    if (bytes.size() != _contents.size())
        throw std::invalid_argument(fmt::format("{} bytes do not fit a buffer of {}", bytes.size(), _contents.size()));
    std::ranges::copy(bytes, _contents.begin());
    _isChanged = true;
    // A read-back still under way would otherwise overwrite these bytes on its arrival.
    DropFence();
}

void ComputeBuffer::Bind(uint32_t binding) {
    Upload();
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, _buffer.Name());
}

void ComputeBuffer::Upload() {
    if (_buffer && !_isChanged)
        return;
    if (!_buffer)
        _buffer.Create(GpuHandle::Kind::Buffer);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _buffer.Name());
    glBufferData(GL_SHADER_STORAGE_BUFFER, std::ssize(_contents), _contents.data(), GL_DYNAMIC_COPY);
    _isChanged = false;
}

void ComputeBuffer::RequestReadBack() {
    if (!Window::Current())
        throw std::runtime_error("Reading a compute buffer back needs a window");
    DropFence();
    // Bytes that were set but not uploaded have to go first, or the snapshot would miss them.
    Upload();
    // Reading a copy lets later dispatches go on without being waited for.
    if (!_snapshot)
        _snapshot.Create(GpuHandle::Kind::Buffer);
    glBindBuffer(GL_COPY_READ_BUFFER, _buffer.Name());
    glBindBuffer(GL_COPY_WRITE_BUFFER, _snapshot.Name());
    glBufferData(GL_COPY_WRITE_BUFFER, std::ssize(_contents), nullptr, GL_STREAM_READ);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, std::ssize(_contents));
    _fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool ComputeBuffer::PollReadBack() {
    // Sync objects end with their context, so here the fence is forgotten rather than deleted.
    if (!_snapshot || !Window::Current())
        _fence = nullptr;
    // A timeout of 0 only asks. The flush bit sends the fence on its way to the GPU, without which
    // it might never be signalled.
    if (!_fence || glClientWaitSync(static_cast<GLsync>(_fence), GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED)
        return false;

    DropFence();
    glBindBuffer(GL_COPY_READ_BUFFER, _snapshot.Name());
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, std::ssize(_contents), GL_MAP_READ_BIT);
    if (!mapped)
        return false;
    // _isChanged is left alone: kernels may have written newer data to the buffer since, which
    // another upload would wipe out.
    std::memcpy(_contents.data(), mapped, _contents.size());
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    return true;
}

void ComputeBuffer::DropFence() {
    if (_fence && _snapshot && Window::Current())
        glDeleteSync(static_cast<GLsync>(_fence));
    _fence = nullptr;
}

} // namespace Dravik::Engine
