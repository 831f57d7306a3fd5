#pragma once

#include "engine/render/gl/GlProgram.h"
#include "engine/render/shading/RenderState.h"

#include <optional>

namespace Dravik::Engine {

/// Remembers the context's fixed-function state, so that a draw changes only what differs from the one before.
class GlState {
public:
    /// Puts the context into a known state.
    void Reset();
    void Apply(const PassState& pass, PropertyChain properties, bool mirrored);
    /// Lifts the write masks, which also hold for clearing.
    void AllowAllWrites();

private:
    struct Blending {
        BlendFactor Source = BlendFactor::One;
        BlendFactor Destination = BlendFactor::Zero;
        bool operator==(const Blending&) const = default;
    };
    struct Stencil {
        Comparison Test = Comparison::Disabled;
        int Reference = 0;
        StencilAction Pass = StencilAction::Keep;
        bool operator==(const Stencil&) const = default;
    };

    void SetBlending(Blending blending);
    void SetDepthTest(Comparison test);
    void SetDepthWrite(bool write);
    void SetDepthOffset(int offset);
    void SetColorWrite(bool write);
    void SetCulling(FaceCulling culling);
    void SetMirrored(bool mirrored);
    void SetStencil(Stencil stencil);

    std::optional<Blending> _blending;
    std::optional<Comparison> _depthTest;
    std::optional<bool> _depthWrite;
    std::optional<int> _depthOffset;
    std::optional<bool> _colorWrite;
    std::optional<FaceCulling> _culling;
    std::optional<bool> _mirrored;
    std::optional<Stencil> _stencil;
};

} // namespace Dravik::Engine
