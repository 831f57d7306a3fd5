/*
 * Makes and deletes device objects, remembering the kind and the context's number at creation, so
 * that deletion picks the matching call and leaves the names of a past context alone.
 */
#include "engine/render/gl/GpuHandle.h"

#include "engine/platform/Window.h"

#include <epoxy/gl.h>

namespace Dravik::Engine {

void GpuHandle::Create(Kind kind) {
    Reset();
    _kind = kind;
    _context = _currentContext;
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &_name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    case Kind::Texture: glGenTextures(1, &_name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case Kind::Program: _name = glCreateProgram(); break;
    }
}

void GpuHandle::Reset() {
    // Each context hands out its own names, so one left from an earlier context may now belong to
    // another object here; it is forgotten without being deleted.
    if (*this && Window::Current()) {
        switch (_kind) {
        case Kind::Buffer: glDeleteBuffers(1, &_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
        case Kind::Texture: glDeleteTextures(1, &_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
        case Kind::Program: glDeleteProgram(_name); break;
        }
    }
    _name = 0;
}

} // namespace Dravik::Engine
