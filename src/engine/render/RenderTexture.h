#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace Dravik::Engine {

enum class TargetFormat {
    Color,     ///< Eight bits a channel.
    HighRange, ///< Half floats where the device can draw to them, else as Color.
    Depth,     ///< Samples as depth, and has no colour.
    Shadow,    ///< As Depth, but sampled by comparison, through a sampler2DShadow.
};

/// A texture that cameras and command lists draw into. Its pixels live on the device only; see Painter::ReadPixels.
class RenderTexture : public Texture {
public:
    struct Layout {
        int Width = 1;
        int Height = 1;
        /// Any positive count gives 24 bits of depth and 8 of stencil.
        int DepthBits = 0;
        TargetFormat Format = TargetFormat::Color;
        /// Above one, each pixel keeps that many samples, which smooths edges. Such a target cannot be sampled: copy
        /// it into one that keeps one sample (Painter::CopyViewportTo) to read it.
        int Samples = 1;

        bool operator==(const Layout&) const = default;
    };

    explicit RenderTexture(const Layout& layout);
    RenderTexture(int width, int height, int depthBits = 24, TargetFormat format = TargetFormat::Color)
        : RenderTexture(Layout{width, height, depthBits, format, 1}) {}

    /// A scratch target with undefined contents. It is lent out again once the caller lets go of it.
    static std::shared_ptr<RenderTexture> Temporary(const Layout& layout);
    /// Frees the scratch targets that nobody has asked for in a while; called once per drawn frame.
    static void TrimTemporaries();

    const Layout& GetLayout() const { return _layout; }
    bool IsDepthOnly() const { return _layout.Format == TargetFormat::Depth || _layout.Format == TargetFormat::Shadow; }
    bool IsMultisampled() const { return _layout.Samples > 1 && !IsDepthOnly(); }

    /// Binds the framebuffer, made on first use, for drawing, reading or both. For the painter.
    void BindFramebuffer(uint32_t binding) const;
    /// Draws with the depth and stencil of `owner`, a target of the same size that keeps one sample, instead of its
    /// own; null goes back to its own. A scratch target forgets it when it is lent out again.
    void ShareDepthOf(std::shared_ptr<const RenderTexture> owner);

private:
    void Allocate() const override;
    void CreateFramebuffer(uint32_t binding) const;
    void AttachSampleBuffers(uint32_t binding) const;
    void BindSharedDepthFramebuffer(uint32_t binding) const;

    Layout _layout;
    mutable GpuHandle _framebuffer;
    mutable GpuHandle _depthStencil;
    mutable GpuHandle _colorSamples;
    std::shared_ptr<const RenderTexture> _depthOwner;
    mutable GpuHandle _sharedDepthFramebuffer;
    mutable uint32_t _sharedDepthName = 0;
};

} // namespace Dravik::Engine
