#pragma once

#include <memory>
#include <string_view>

namespace Dravik::Engine {

class Shader;
class TypeRegistry;

/// Registers the renderer's components and assets, and the loaders of images, shaders and models. Loading needs no
/// graphics context.
void RegisterRender(TypeRegistry& types);

/// A shader of the content's "shaders" folder, such as "Lit"; throws if it is missing.
std::shared_ptr<Shader> BuiltinShader(std::string_view name);

} // namespace Dravik::Engine
