/*
 * Lets textures be drawn into, by building framebuffers the first time they are bound.
 * BindFramebuffer chooses between the target's own framebuffer and a second one that borrows
 * another target's depth. Colour or depth storage comes from Texture::Bind, which calls back into
 * Allocate here, while multisampled targets use renderbuffers instead. Scratch targets sit in one
 * shared pool: Temporary lends them out and TrimTemporaries ages and frees them.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Dravik::Engine {
namespace {

constexpr int kFramesBeforeTrimming = 60;

struct ScratchTarget {
    std::shared_ptr<RenderTexture> Target;
    int IdleFrames = 0;

    // The pool itself holds one reference, so a second one means a borrower. Serving as another
    // target's depth owner counts as being lent, too.
    bool IsLent() const { return Target.use_count() > 1; }
};

std::vector<ScratchTarget>& ScratchTargets() {
    static std::vector<ScratchTarget> targets;
    return targets;
}

void AllocateDepthStencil(int width, int height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 nullptr);
}

} // namespace

RenderTexture::RenderTexture(const Layout& layout)
    : Texture(layout.Width, layout.Height, DeviceOnly{}), _layout(layout) {
    // Blending neighbouring depths would give a depth that belongs to no surface. Shadow keeps
    // linear filtering, with which the device can blend the results of the comparisons.
    if (layout.Format == TargetFormat::Depth)
        SetSampling(TextureFilter::Point, TextureWrap::Clamp);
}

std::shared_ptr<RenderTexture> RenderTexture::Temporary(const Layout& layout) {
    for (ScratchTarget& scratch : ScratchTargets()) {
        // The whole layout must match: a free 640x360 target with 24 depth bits does not serve a
        // request for 640x360 with none.
        if (!scratch.IsLent() && scratch.Target->_layout == layout) {
            scratch.IdleFrames = 0;
            // Ends the previous borrower's depth sharing, which also releases that owner.
            scratch.Target->_depthOwner = nullptr;
            return scratch.Target;
        }
    }
    // The returned copy raises the use count to two, which marks the new target as lent.
    return ScratchTargets().emplace_back(ScratchTarget{std::make_shared<RenderTexture>(layout)}).Target;
}

void RenderTexture::TrimTemporaries() {
    for (ScratchTarget& scratch : ScratchTargets())
        scratch.IdleFrames = scratch.IsLent() ? 0 : scratch.IdleFrames + 1;
    // A target let go ages by one per call, reaches 60 on the 60th and is freed on the 61st. Being
    // lent at any call in between sets it back to zero.
    std::erase_if(ScratchTargets(), [](const ScratchTarget& s) { return s.IdleFrames > kFramesBeforeTrimming; });
}

void RenderTexture::ShareDepthOf(std::shared_ptr<const RenderTexture> owner) {
    // Sharing attaches the owner's separate depth texture. Depth-only targets keep depth in their
    // main texture, multisampled ones in a renderbuffer, and a layout without depth bits has none,
    // so these are refused.
    if (owner && (owner->IsDepthOnly() || owner->IsMultisampled() || owner->_layout.DepthBits <= 0 ||
                  owner->Width() != Width() || owner->Height() != Height()))
        throw std::invalid_argument(
            fmt::format("'{}' cannot lend its depth to a target of {}x{}", owner->AssetName(), Width(), Height()));
    _depthOwner = std::move(owner);
}

void RenderTexture::BindSharedDepthFramebuffer(uint32_t binding) const {
    // The owner's depth texture is created along with its framebuffer, so an owner that was not
    // yet drawn to needs that first. This leaves the owner's framebuffer bound until the calls
    // below replace it.
    if (!_depthOwner->_framebuffer)
        _depthOwner->CreateFramebuffer(binding);
    const uint32_t depth = _depthOwner->_depthStencil.Name();
    // The framebuffer is kept between binds and rebuilt when the depth texture's name differs, as
    // after a change of owner.
    if (!_sharedDepthFramebuffer || _sharedDepthName != depth) {
        _sharedDepthFramebuffer.Create(GpuHandle::Kind::Framebuffer);
        glBindFramebuffer(binding, _sharedDepthFramebuffer.Name());
        glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Bind(), 0);
        glFramebufferTexture2D(binding, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        if (glCheckFramebufferStatus(binding) != GL_FRAMEBUFFER_COMPLETE) {
            // Without the reset, the next bind would take the incomplete framebuffer for a
            // finished one. Now it tries again.
            _sharedDepthFramebuffer.Reset();
            throw std::runtime_error(fmt::format("The device cannot draw to '{}' with the depth of '{}'", AssetName(),
                                                 _depthOwner->AssetName()));
        }
        _sharedDepthName = depth;
    }
    glBindFramebuffer(binding, _sharedDepthFramebuffer.Name());
}

void RenderTexture::BindFramebuffer(uint32_t binding) const {
    // Depth-only and multisampled targets ignore a depth owner and use their own attachments.
    if (_depthOwner && !IsDepthOnly() && !IsMultisampled()) {
        BindSharedDepthFramebuffer(binding);
        if (binding != GL_READ_FRAMEBUFFER)
            InvalidateMipmaps();
        return;
    }
    if (!_framebuffer)
        CreateFramebuffer(binding);
    glBindFramebuffer(binding, _framebuffer.Name());
    // Drawing changes the base level, so the smaller ones must be made again at the next trilinear
    // Bind. Binding for reading alone changes nothing.
    if (binding != GL_READ_FRAMEBUFFER)
        InvalidateMipmaps();
}

void RenderTexture::CreateFramebuffer(uint32_t binding) const {
    _framebuffer.Create(GpuHandle::Kind::Framebuffer);
    glBindFramebuffer(binding, _framebuffer.Name());
    if (IsMultisampled()) {
        AttachSampleBuffers(binding);
    } else {
        glFramebufferTexture2D(binding, IsDepthOnly() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_2D, Bind(), 0);
        if (!IsDepthOnly() && _layout.DepthBits > 0) {
            // A texture and not a renderbuffer, because BindSharedDepthFramebuffer attaches it
            // with glFramebufferTexture2D. Binding it displaces the colour texture from the active
            // unit, which by now is already attached.
            _depthStencil.Create(GpuHandle::Kind::Texture);
            glBindTexture(GL_TEXTURE_2D, _depthStencil.Name());
            AllocateDepthStencil(Width(), Height());
            glFramebufferTexture2D(binding, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, _depthStencil.Name(), 0);
        }
    }
    if (glCheckFramebufferStatus(binding) != GL_FRAMEBUFFER_COMPLETE) {
        _framebuffer.Reset();
        throw std::runtime_error(fmt::format("The device cannot draw to '{}' ({}x{})", AssetName(), Width(), Height()));
    }
}

void RenderTexture::AttachSampleBuffers(uint32_t binding) const {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Eight samples on a device that allows four become four. Depth below uses the same count,
    // since a framebuffer with differing counts is incomplete.
    const int samples = std::min(_layout.Samples, std::max(most, 1));
    // The same test as in Allocate, so that a multisampled target gets the colour format of its
    // single-sample counterpart.
    const bool isHalf =
        _layout.Format == TargetFormat::HighRange && epoxy_has_gl_extension("GL_EXT_color_buffer_float");
    _colorSamples.Create(GpuHandle::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorSamples.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, isHalf ? GL_RGBA16F : GL_RGBA8, Width(), Height());
    glFramebufferRenderbuffer(binding, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorSamples.Name());
    if (_layout.DepthBits > 0) {
        _depthStencil.Create(GpuHandle::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil.Name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, Width(), Height());
        glFramebufferRenderbuffer(binding, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil.Name());
    }
}

// Called from Texture::Bind with this texture bound. It replaces the base version, which uploads
// `_pixels`; a render target has none, so null is passed and the contents stay undefined until
// drawn.
void RenderTexture::Allocate() const {
    if (_layout.Format == TargetFormat::Shadow)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

    if (IsDepthOnly())
        AllocateDepthStencil(Width(), Height());
    else if (_layout.Format == TargetFormat::HighRange && epoxy_has_gl_extension("GL_EXT_color_buffer_float"))
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Width(), Height(), 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

} // namespace Dravik::Engine
