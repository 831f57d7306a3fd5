#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/shading/PropertyBlock.h"
#include "engine/render/shading/ShaderSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class ComputeBuffer;
class GlProgram;

/// The kernels of a ".comp" file (see ShaderSource). Its uniforms are set like a material's properties; its buffers by
/// the names of their storage blocks, each of which declares its own binding.
class ComputeShader : public Asset, public PropertyBlock {
public:
    explicit ComputeShader(ShaderSource source);
    ~ComputeShader() override;

    /// Whether kernels can run now, which takes a window.
    static bool IsSupported();

    /// What it was made from: another instance of it keeps uniforms and buffers of its own.
    const ShaderSource& Source() const { return _source; }

    std::optional<int> FindKernel(std::string_view name) const;
    void SetBuffer(std::string blockName, std::shared_ptr<ComputeBuffer> buffer);

    /// These throw where kernels are not supported, and for one that does not compile.
    Vec3Int ThreadGroupSize(int kernel);
    void Dispatch(int kernel, int groupsX, int groupsY = 1, int groupsZ = 1);

private:
    GlProgram& ProgramOf(int kernel);
    void BindBuffers(const GlProgram& program);

    ShaderSource _source;
    std::vector<std::unique_ptr<GlProgram>> _programs;
    std::map<std::string, std::shared_ptr<ComputeBuffer>> _buffers;
};

} // namespace Dravik::Engine
