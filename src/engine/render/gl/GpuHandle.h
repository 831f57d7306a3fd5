#pragma once

#include <cstdint>

namespace Dravik::Engine {

/// Owns one object of the graphics device. It reads as empty once the context that made it is gone, so a resource that
/// outlives a window is uploaded again at its next draw. A copy is empty too: a copied resource uploads for itself.
class GpuHandle {
public:
    enum class Kind : uint8_t { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

    GpuHandle() = default;
    GpuHandle(const GpuHandle&) {}
    GpuHandle& operator=(const GpuHandle&) = delete;
    ~GpuHandle() { Reset(); }

    /// Replaces the held object with a new one. Needs a current context.
    void Create(Kind kind);
    void Reset();

    uint32_t Name() const { return _name; }
    explicit operator bool() const { return _name != 0 && _context == _currentContext; }

    /// Empties every handle at once; called when a context starts or ends.
    static void AbandonAll() { ++_currentContext; }

private:
    static inline uint32_t _currentContext = 1;

    uint32_t _name = 0;
    uint32_t _context = 0;
    Kind _kind = Kind::Buffer;
};

} // namespace Dravik::Engine
