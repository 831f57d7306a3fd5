/*
 * Runs the kernels of one shader source, each compiled as a program of its own when it is first
 * needed. A kernel is addressed by its position in the source's list, which FindKernel looks up by
 * name. Dispatch fetches the program, sends the uniforms, binds the buffers that were set by block
 * name, and then starts the work.
 */
#include "engine/render/compute/ComputeShader.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/compute/ComputeBuffer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/shading/Shader.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Dravik::Engine {

// The base copies the defaults before `source` is moved from, and _programs is sized from _source,
// so _source has to stay declared ahead of it.
ComputeShader::ComputeShader(ShaderSource source)
    : PropertyBlock(source.Defaults), _source(std::move(source)), _programs(_source.Kernels.size()) {}

// Defined here because destroying the programs takes the complete GlProgram, which the header only
// declares.
ComputeShader::~ComputeShader() = default;

bool ComputeShader::IsSupported() {
    return RenderSystem::CurrentPainter() != nullptr;
}

std::optional<int> ComputeShader::FindKernel(std::string_view name) const {
    const auto kernel = std::ranges::find(_source.Kernels, name);
    if (kernel == _source.Kernels.end())
        return std::nullopt;
    return static_cast<int>(kernel - _source.Kernels.begin());
}

void ComputeShader::SetBuffer(std::string blockName, std::shared_ptr<ComputeBuffer> buffer) {
    _buffers[std::move(blockName)] = std::move(buffer);
}

Vec3Int ComputeShader::ThreadGroupSize(int kernel) {
    const GLuint program = ProgramOf(kernel).Name();
    std::array<GLint, 3> size{};
    glGetProgramiv(program, GL_COMPUTE_WORK_GROUP_SIZE, size.data());
    return {size[0], size[1], size[2]};
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    GlProgram& program = ProgramOf(kernel);
    glUseProgram(program.Name());
    // The shader's own properties come before the globals, so they win where both have a value.
    program.Apply(std::array<const PropertyBlock*, 2>{this, &Shader::Globals()});
    BindBuffers(program);
    // A negative count becomes 0, which dispatches nothing; cast to unsigned as it is, -1 would
    // ask for 4294967295 groups.
    const auto groups = glm::uvec3(glm::max(Vec3Int(groupsX, groupsY, groupsZ), 0));
    glDispatchCompute(groups.x, groups.y, groups.z);
    // Makes the kernel's writes visible to later kernels and to the buffer copy that a read-back
    // makes.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
}

GlProgram& ComputeShader::ProgramOf(int kernel) {
    if (!IsSupported())
        throw std::runtime_error(fmt::format("{}: kernels need a window", _source.Path));
    const auto index = static_cast<size_t>(kernel);
    // The checked access throws for an index out of range, negative ones included, which also
    // covers the plain Kernels[index] below.
    std::unique_ptr<GlProgram>& program = _programs.at(index);
    // A program dies with its context, so it is compiled anew when a later call finds it dead.
    if (!program || !program->IsAlive()) {
        const std::array defines{"KERNEL_" + _source.Kernels[index]};
        program = std::make_unique<GlProgram>(_source, GlProgram::Kind::Compute, defines);
    }
    return *program;
}

void ComputeShader::BindBuffers(const GlProgram& program) {
    GLint count = 0;
    glGetProgramInterfaceiv(program.Name(), GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    // Walks the blocks that the linked program really uses: a buffer set under some other name is
    // ignored, while a block without a buffer throws before anything is dispatched.
    for (GLuint block = 0; block < static_cast<GLuint>(count); ++block) {
        std::array<char, 128> name{};
        glGetProgramResourceName(program.Name(), GL_SHADER_STORAGE_BLOCK, block, name.size(), nullptr, name.data());
        const auto buffer = _buffers.find(name.data());
        if (buffer == _buffers.end() || !buffer->second)
            throw std::runtime_error(fmt::format("{}: no buffer was set for {}", _source.Path, name.data()));

        const GLenum query = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program.Name(), GL_SHADER_STORAGE_BLOCK, block, 1, &query, 1, nullptr, &binding);
        buffer->second->Bind(static_cast<uint32_t>(binding));
    }
}

} // namespace Dravik::Engine
