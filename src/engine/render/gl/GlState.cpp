/*
 * Puts a pass's render state into GL while skipping the calls that would change nothing. Apply
 * resolves each setting to a number, from a constant or a property, and hands it to the setter for
 * its kind. The setters remember what they last sent, which holds only as long as this state is
 * changed through them; Reset starts afresh.
 */
#include "engine/render/gl/GlState.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <utility>

namespace Dravik::Engine {
namespace {

// A setting's number is its position in these tables, so their order is part of the meaning: blend
// factor 5 gives GL_SRC_ALPHA.
constexpr std::array<GLenum, 9> kComparisons{GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                             GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr std::array<GLenum, 6> kStencilActions{GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
constexpr std::array<GLenum, 11> kBlendFactors{GL_ZERO,
                                               GL_ONE,
                                               GL_DST_COLOR,
                                               GL_SRC_COLOR,
                                               GL_ONE_MINUS_DST_COLOR,
                                               GL_SRC_ALPHA,
                                               GL_ONE_MINUS_SRC_COLOR,
                                               GL_DST_ALPHA,
                                               GL_ONE_MINUS_DST_ALPHA,
                                               GL_SRC_ALPHA_SATURATE,
                                               GL_ONE_MINUS_SRC_ALPHA};

/// The value may come from a material, so it can be anything.
template <size_t N, class Enum>
GLenum ToGl(const std::array<GLenum, N>& table, Enum value) {
    // Numbers past the end take the last entry, and so does a negative one, which the cast makes
    // huge: a comparison of 20 or -1 becomes GL_ALWAYS.
    return table[std::min(static_cast<size_t>(value), N - 1)];
}

void SetEnabled(GLenum capability, bool enabled) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

template <class T>
bool Change(std::optional<T>& current, const T& wanted) {
    // Stores the new value and compares the old one. An empty optional differs from every value,
    // so the first call gets through to GL.
    return std::exchange(current, wanted) != wanted;
}

} // namespace

void GlState::Reset() {
    *this = {};
    // No setter touches these four, so they are set once here for all passes.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glBlendEquation(GL_FUNC_ADD);
}

void GlState::Apply(const PassState& pass, PropertyChain properties, bool mirrored) {
    const auto read = [&](const StateSetting& setting) {
        if (!setting.Property)
            return setting.Constant;
        // A property that is missing or is not a vector reads as 0, which for the two write
        // settings means off.
        const auto* value = std::get_if<Vec4>(FindProperty(properties, *setting.Property));
        return value ? RoundToInt(value->x) : 0;
    };
    SetBlending({BlendFactor{read(pass.SourceBlend)}, BlendFactor{read(pass.DestinationBlend)}});
    SetDepthTest(Comparison{read(pass.DepthTest)});
    SetDepthWrite(read(pass.DepthWrite) != 0);
    SetDepthOffset(read(pass.DepthOffset));
    SetColorWrite(read(pass.ColorWrite) != 0);
    SetCulling(FaceCulling{read(pass.Culling)});
    SetMirrored(mirrored);
    SetStencil(
        {Comparison{read(pass.StencilTest)}, read(pass.StencilReference), StencilAction{read(pass.StencilPass)}});
}

// Clears obey the depth and colour masks, so one that must reach everything needs this first.
// Going through the setters keeps their memory right.
void GlState::AllowAllWrites() {
    SetDepthWrite(true);
    SetColorWrite(true);
}

void GlState::SetBlending(Blending blending) {
    if (!Change(_blending, blending))
        return;
    SetEnabled(GL_BLEND, blending != Blending{});
    // Alpha accumulates as coverage whatever the colour does, so a picture drawn to a texture can be laid over others.
    glBlendFuncSeparate(ToGl(kBlendFactors, blending.Source), ToGl(kBlendFactors, blending.Destination), GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

void GlState::SetDepthTest(Comparison test) {
    if (Change(_depthTest, test))
        glDepthFunc(ToGl(kComparisons, test));
}

void GlState::SetDepthWrite(bool write) {
    if (Change(_depthWrite, write))
        glDepthMask(write);
}

void GlState::SetDepthOffset(int offset) {
    if (!Change(_depthOffset, offset))
        return;
    SetEnabled(GL_POLYGON_OFFSET_FILL, offset != 0);
    // One number serves as both the slope factor and the constant part; a negative one pulls
    // surfaces towards the viewer.
    glPolygonOffset(static_cast<float>(offset), static_cast<float>(offset));
}

void GlState::SetColorWrite(bool write) {
    if (Change(_colorWrite, write))
        glColorMask(write, write, write, write);
}

void GlState::SetCulling(FaceCulling culling) {
    if (!Change(_culling, culling))
        return;
    SetEnabled(GL_CULL_FACE, culling != FaceCulling::Off);
    // For Off the face does not matter, as culling has just been disabled; any value other than
    // Front and Off culls the back.
    glCullFace(culling == FaceCulling::Front ? GL_FRONT : GL_BACK);
}

void GlState::SetMirrored(bool mirrored) {
    // Front faces are normally clockwise. Mirroring reverses the winding on screen, and without
    // this switch culling would remove the wrong side.
    if (Change(_mirrored, mirrored))
        glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void GlState::SetStencil(Stencil stencil) {
    if (!Change(_stencil, stencil))
        return;
    SetEnabled(GL_STENCIL_TEST, stencil.Test != Comparison::Disabled);
    glStencilFunc(ToGl(kComparisons, stencil.Test), stencil.Reference, 0xFF);
    // The stencil value changes only where both the stencil and the depth test pass; either
    // failure keeps it.
    glStencilOp(GL_KEEP, GL_KEEP, ToGl(kStencilActions, stencil.Pass));
}

} // namespace Dravik::Engine
