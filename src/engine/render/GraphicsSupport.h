#pragma once

namespace Dravik::Engine {

/// What the graphics device can do with textures and kernels. Every answer is false (and the sample count 1) without
/// a window.
struct GraphicsSupport {
    bool Astc4x4 = false;
    bool Astc6x6 = false;
    bool Astc8x8 = false;
    bool AstcHdr4x4 = false;
    bool AstcHdr6x6 = false;
    bool AstcHdr8x8 = false;
    /// Half and full float textures that can be drawn into.
    bool RgbaHalf = false;
    bool RHalf = false;
    bool RgbaFloat = false;
    /// The most samples a target may take for smoothing edges.
    int MaxSamples = 1;
    bool TextureArrays = false;
    bool VolumeTextures = false;
    bool CubeArrays = false;
    /// The renderer keeps no per-pixel motion.
    bool MotionVectors = false;
    bool Compute = false;

    static GraphicsSupport Query();
};

} // namespace Dravik::Engine
