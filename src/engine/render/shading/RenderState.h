#pragma once

#include "engine/render/shading/PropertyBlock.h"
#include "foundation/text/EnumNames.h"

#include <optional>

namespace Dravik::Engine {

// Materials store these enumerations as numbers, so their values are part of the content.
enum class Comparison { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class FaceCulling { Off, Front, Back };
enum class StencilAction { Keep, Zero, Replace, Increment, Decrement, Invert };
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

ZQ_ENUM_NAMES(Comparison, Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always);
ZQ_ENUM_NAMES(FaceCulling, Off, Front, Back);
ZQ_ENUM_NAMES(StencilAction, Keep, Zero, Replace, Increment, Decrement, Invert);
ZQ_ENUM_NAMES(BlendFactor, Zero, One, DstColor, SrcColor, OneMinusDstColor, SrcAlpha, OneMinusSrcColor, DstAlpha,
              OneMinusDstAlpha, SrcAlphaSaturate, OneMinusSrcAlpha);

/// Where a material's draws fall in a camera's order. Queues above kLastOpaque are drawn back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kOpaque = 2000;
inline constexpr int kCutout = 2450;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
} // namespace RenderQueue

/// One setting of a shader pass: a constant, or the value of a property at the time of the draw.
struct StateSetting {
    int Constant = 0;
    std::optional<PropertyId> Property;
};

/// The fixed-function state that a shader pass asks for.
struct PassState {
    StateSetting SourceBlend{static_cast<int>(BlendFactor::One), {}};
    StateSetting DestinationBlend{static_cast<int>(BlendFactor::Zero), {}};
    StateSetting DepthTest{static_cast<int>(Comparison::LessEqual), {}};
    StateSetting DepthWrite{1, {}};
    StateSetting DepthOffset;
    StateSetting Culling{static_cast<int>(FaceCulling::Back), {}};
    StateSetting ColorWrite{1, {}};
    StateSetting StencilTest;
    StateSetting StencilReference;
    StateSetting StencilPass;
};

} // namespace Dravik::Engine
