/*
 * Compiles and links one variant of a shader and feeds its uniforms from a chain of property
 * blocks. The constructor attaches the stages, links them, and lists the active uniforms with
 * their locations and texture units. Apply then looks up each listed uniform in the chain and
 * sends it by type. Matrices and single values are compared with what was last sent, so that
 * unchanged ones cost no GL call.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/Texture.h"
#include "engine/render/shading/ShaderSource.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Dravik::Engine {
namespace {

// The version has to open the source, so this is the first piece of every stage. ES sets no
// default precision for sampler3D, sampler2DShadow or a fragment stage's floats, and a shader that
// uses them without one does not compile.
constexpr const char* kHeader = "#version 310 es\n"
                                "precision highp float;\n"
                                "precision highp int;\n"
                                "precision highp sampler2D;\n"
                                "precision highp sampler3D;\n"
                                "precision highp sampler2DShadow;\n";

// Both drawing stages compile the same code, which tells them apart by these defines; `varying`
// becomes an output in the vertex stage and an input in the fragment stage.
const char* StageDefines(GLenum stage) {
    switch (stage) {
    case GL_VERTEX_SHADER: return "#define VERTEX\n#define varying out\n";
    case GL_FRAGMENT_SHADER: return "#define FRAGMENT\n#define varying in\n";
    default: return "#define COMPUTE\n";
    }
}

template <class ReadLog>
std::string InfoLog(GLuint object, ReadLog readLog) {
    // Longer logs are cut off at the buffer's size, and the zeros leave an empty string if nothing
    // is written.
    std::array<char, 4096> text{};
    readLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

/// Compilers report "0:12(3): error..." or "ERROR: 0:12: ..."; this puts the author's file and line in front.
std::string WithOrigins(const std::string& log, const ShaderSource& source) {
    std::istringstream lines(log);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        const size_t place = line.find("0:");
        size_t number = 0;
        // For "0:12(3): error" the number is 12, which picks Origins[11], and the text from the
        // first ": " after it is kept. A line without a usable number gets the shader's path
        // instead.
        const bool hasLine = place != std::string::npos && std::sscanf(line.c_str() + place, "0:%zu", &number) == 1 &&
                             number >= 1 && number <= source.Origins.size();
        const size_t message = hasLine ? line.find(": ", place) : std::string::npos;
        if (!result.empty())
            result += '\n';
        result += message == std::string::npos ? source.Path + ": " + line
                                               : source.Origins[number - 1] + line.substr(message);
    }
    return result;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_2D_SHADOW;
}

} // namespace

const PropertyValue* FindProperty(PropertyChain chain, PropertyId id) {
    for (const PropertyBlock* block : chain) {
        const PropertyValue* value = block ? block->Find(id) : nullptr;
        // std::get_if returns null for a null pointer as well as for another type, so a missing
        // value needs no check of its own here or in the Apply methods.
        const auto* texture = std::get_if<std::shared_ptr<Texture>>(value);
        // An empty texture slot does not end the search: a weaker block further along may hold a
        // texture.
        if (value && (!texture || *texture))
            return value;
    }
    return nullptr;
}

GlProgram::GlProgram(const ShaderSource& source, Kind kind, std::span<const std::string> defines) {
    std::string prelude;
    for (const std::string& define : defines)
        prelude += "#define " + define + "\n";

    _handle.Create(GpuHandle::Kind::Program);
    if (kind == Kind::Compute) {
        AttachStage(source, GL_COMPUTE_SHADER, prelude);
    } else {
        AttachStage(source, GL_VERTEX_SHADER, prelude);
        AttachStage(source, GL_FRAGMENT_SHADER, prelude);
    }
    Link(source);
    // Which uniforms are active, and where they are, is known only after linking.
    ListUniforms();
}

void GlProgram::AttachStage(const ShaderSource& source, uint32_t stage, const std::string& prelude) {
    const std::array pieces{kHeader, StageDefines(stage), prelude.c_str(), "#line 1\n", source.Code.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(pieces.size()), pieces.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(Name(), shader);
    // An attached shader lives on until its program goes.
    glDeleteShader(shader);

    GLint compiled = GL_FALSE;
    // The deleted shader can still be queried because the program holds on to it.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        throw std::runtime_error(WithOrigins(InfoLog(shader, glGetShaderInfoLog), source));
}

void GlProgram::Link(const ShaderSource& source) {
    glLinkProgram(Name());
    GLint linked = GL_FALSE;
    glGetProgramiv(Name(), GL_LINK_STATUS, &linked);
    if (!linked)
        throw std::runtime_error(fmt::format("{}: {}", source.Path, InfoLog(Name(), glGetProgramInfoLog)));
}

void GlProgram::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(Name(), GL_ACTIVE_UNIFORMS, &count);
    int nextTextureUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 256> buffer{};
        Uniform uniform;
        glGetActiveUniform(Name(), static_cast<GLuint>(index), static_cast<GLsizei>(buffer.size()), nullptr,
                           &uniform.Length, &uniform.Type, buffer.data());
        const std::string_view name = buffer.data();
        // Arrays are listed as "name[0]"; the property goes by the part before the bracket, while
        // the location is asked for with the full name.
        uniform.Id = name.substr(0, name.find('['));
        uniform.Location = glGetUniformLocation(Name(), buffer.data());
        if (IsSampler(uniform.Type)) {
            // Units are handed out once, from 0 up in listing order, and stay with the program;
            // Apply only changes which texture is bound to them.
            uniform.TextureUnit = nextTextureUnit++;
            glProgramUniform1i(Name(), uniform.Location, uniform.TextureUnit);
        }
        _uniforms.push_back(uniform);
    }
}

void GlProgram::Apply(PropertyChain chain) {
    // The glUniform calls below write to whichever program is in use, not to this one by name. A
    // value of the wrong type is treated like a missing one.
    for (Uniform& uniform : _uniforms) {
        const PropertyValue* value = FindProperty(chain, uniform.Id);
        if (uniform.TextureUnit >= 0)
            ApplyTexture(uniform, value);
        else if (uniform.Type == GL_FLOAT_MAT4)
            ApplyMatrix(uniform, value);
        else if (uniform.Length > 1)
            ApplyArray(uniform, value);
        else
            ApplyVector(uniform, value);
    }
}

void GlProgram::ApplyTexture(const Uniform& uniform, const PropertyValue* value) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.TextureUnit));
    // The pointer inside is never empty here, as FindProperty passes over empty slots.
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(value))
        (*texture)->Bind();
    else
        glBindTexture(uniform.Type == GL_SAMPLER_3D ? GL_TEXTURE_3D : GL_TEXTURE_2D, 0);
}

void GlProgram::ApplyArray(const Uniform& uniform, const PropertyValue* value) {
    const auto* values = std::get_if<std::vector<Vec4>>(value);
    // A list longer than the uniform is cut off by sending only Length entries.
    if (values && values->size() >= static_cast<size_t>(uniform.Length)) {
        glUniform4fv(uniform.Location, uniform.Length, &values->front().x);
        return;
    }
    std::vector<Vec4> padded;
    if (values)
        padded = *values;
    // Three values for an array of 8 are filled up to 8, so that the last five do not keep entries
    // of an earlier draw. Arrays are sent on every call, without a comparison.
    padded.resize(static_cast<size_t>(uniform.Length));
    glUniform4fv(uniform.Location, uniform.Length, &padded.front().x);
}

void GlProgram::ApplyMatrix(Uniform& uniform, const PropertyValue* value) {
    const auto* given = std::get_if<Mat4>(value);
    // An unset matrix is sent as zeros, not as the identity.
    const Mat4 matrix = given ? *given : Mat4(0);
    if (matrix == uniform.Sent)
        return;
    uniform.Sent = matrix;
    glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, &matrix[0].x);
}

void GlProgram::ApplyVector(Uniform& uniform, const PropertyValue* value) {
    const auto* given = std::get_if<Vec4>(value);
    const Vec4 v = given ? *given : Vec4(0);
    // Single values use only the first column of Sent as their memory.
    if (v == uniform.Sent[0])
        return;
    uniform.Sent[0] = v;
    switch (uniform.Type) {
    case GL_FLOAT: glUniform1f(uniform.Location, v.x); break;
    case GL_FLOAT_VEC2: glUniform2f(uniform.Location, v.x, v.y); break;
    case GL_FLOAT_VEC3: glUniform3f(uniform.Location, v.x, v.y, v.z); break;
    case GL_FLOAT_VEC4: glUniform4f(uniform.Location, v.x, v.y, v.z, v.w); break;
    case GL_INT:
    // Numbers are held as floats, so integer and bool uniforms get the rounded value: 2.6 is sent
    // as 3.
    case GL_BOOL: glUniform1i(uniform.Location, RoundToInt(v.x)); break;
    case GL_INT_VEC2: glUniform2i(uniform.Location, RoundToInt(v.x), RoundToInt(v.y)); break;
    default: break;
    }
}

} // namespace Dravik::Engine
