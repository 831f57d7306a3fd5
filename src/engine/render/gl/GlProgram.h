#pragma once

#include "engine/render/gl/GpuHandle.h"
#include "engine/render/shading/PropertyBlock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {

struct ShaderSource;

/// The blocks that a draw takes its values from, the strongest first. Entries may be null.
using PropertyChain = std::span<const PropertyBlock* const>;

/// The first value for `id` along the chain. An empty texture slot counts as unset.
const PropertyValue* FindProperty(PropertyChain chain, PropertyId id);

/// One linked variant of a shader, which knows the uniforms it reads and what it last sent them.
class GlProgram {
public:
    enum class Kind { Drawing, Compute };

    /// Throws the compiler's complaints, with the files and lines they refer to.
    GlProgram(const ShaderSource& source, Kind kind, std::span<const std::string> defines);

    uint32_t Name() const { return _handle.Name(); }
    /// False once the context it was made in has ended.
    bool IsAlive() const { return static_cast<bool>(_handle); }

    /// Sends the uniforms that differ from the last call and binds the textures. The program must be in use.
    void Apply(PropertyChain chain);

private:
    struct Uniform {
        PropertyId Id;
        int Location = 0;
        uint32_t Type = 0;
        int Length = 1;
        int TextureUnit = -1;
        /// A new program's uniforms are all zero.
        Mat4 Sent{0};
    };

    void AttachStage(const ShaderSource& source, uint32_t stage, const std::string& prelude);
    void Link(const ShaderSource& source);
    void ListUniforms();

    static void ApplyTexture(const Uniform& uniform, const PropertyValue* value);
    static void ApplyArray(const Uniform& uniform, const PropertyValue* value);
    static void ApplyMatrix(Uniform& uniform, const PropertyValue* value);
    static void ApplyVector(Uniform& uniform, const PropertyValue* value);

    GpuHandle _handle;
    std::vector<Uniform> _uniforms;
};

} // namespace Dravik::Engine
