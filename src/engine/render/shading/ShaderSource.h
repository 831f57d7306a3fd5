#pragma once

#include "engine/render/shading/PropertyBlock.h"
#include "engine/render/shading/RenderState.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

struct ShaderPass {
    std::string Name;
    PassState State;
};

/// A shader file with its includes expanded and its directives taken out. The file is GLSL ES 3.10, compiled once per
/// stage with VERTEX, FRAGMENT or COMPUTE defined, and with PASS_<name> or KERNEL_<name>. The directives:
///
///     #include "Common.glsl"                     relative to the including file; each file once
///     #pragma property vec4 _Color 1 1 1 1       a uniform that materials own, with its default (float, vec2 to vec4)
///     #pragma texture _MainTex white             likewise a sampler (white or black), and its tiling _MainTex_ST
///     #pragma keywords CUTOUT RIM                defined while enabled on the material or globally
///     #pragma queue 3000
///     #pragma lod 300                            left out when the allowed level of detail is lower,
///     #pragma fallback LOW                       or, given this, drawn with that name defined instead
///     #pragma kernel Name                        a compute entry point
///     #pragma pass Name                          starts a pass with the state declared before the first one
///     #pragma blend SrcAlpha OneMinusSrcAlpha    any state value may be a property instead: [_SrcColorBlend]
///     #pragma ztest LessEqual | zwrite Off | zoffset -1 | cull Back | colorwrite Off | stencil Equal 1 Keep
struct ShaderSource {
    /// Returns the text of a file, or throws.
    using FileReader = std::function<std::string(const std::string& path)>;

    /// Throws an error that names the file and line of a bad directive.
    static ShaderSource Parse(const std::string& path, const FileReader& read);

    std::string Path;
    std::string Code;
    /// "file:line" for each line of Code.
    std::vector<std::string> Origins;

    PropertyBlock Defaults;
    std::vector<std::string> Keywords;
    std::vector<ShaderPass> Passes;
    std::vector<std::string> Kernels;
    int Queue = RenderQueue::kOpaque;
    int Lod = 0;
    std::string FallbackKeyword;
};

} // namespace Dravik::Engine
