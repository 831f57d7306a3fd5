/*
 * Asks the current OpenGL ES context for its version and extensions and turns the answers into
 * plain flags, afresh on each Query.
 */
#include "engine/render/GraphicsSupport.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/compute/ComputeShader.h"

#include <epoxy/gl.h>

namespace Dravik::Engine {

GraphicsSupport GraphicsSupport::Query() {
    GraphicsSupport support;
    // The queries below need a current context, so without a painter the defaults go back
    // untouched.
    if (!RenderSystem::CurrentPainter())
        return support;
    const int version = epoxy_gl_version();
    // The block sizes come together: the extension covers every size of its range.
    const bool astc = epoxy_has_gl_extension("GL_KHR_texture_compression_astc_ldr") || version >= 32;
    // OpenGL ES 3.2 (version 32) brings only the low-range ASTC formats into the core, so the HDR
    // ones depend on their extension alone.
    const bool astcHdr = epoxy_has_gl_extension("GL_KHR_texture_compression_astc_hdr");
    support.Astc4x4 = support.Astc6x6 = support.Astc8x8 = astc;
    support.AstcHdr4x4 = support.AstcHdr6x6 = support.AstcHdr8x8 = astcHdr;
    const bool floatTargets = epoxy_has_gl_extension("GL_EXT_color_buffer_float");
    // The half-float extension promises nothing for full floats, which is why RgbaFloat takes the
    // first flag only.
    support.RgbaHalf = support.RHalf = floatTargets || epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
    support.RgbaFloat = floatTargets;
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    support.MaxSamples = samples > 1 ? samples : 1;
    // Every OpenGL ES 3 device samples arrays and volumes.
    support.TextureArrays = support.VolumeTextures = version >= 30;
    support.CubeArrays = version >= 32 || epoxy_has_gl_extension("GL_EXT_texture_cube_map_array") ||
                         epoxy_has_gl_extension("GL_OES_texture_cube_map_array");
    support.Compute = ComputeShader::IsSupported();
    return support;
}

} // namespace Dravik::Engine
