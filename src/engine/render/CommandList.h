#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/shading/PropertyBlock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Dravik::Engine {

/// Stands for the picture that the running camera is drawing.
struct CameraTarget {};

/// The camera's picture, a temporary target of the list by its name, or a texture.
using CommandTarget = std::variant<CameraTarget, PropertyId, std::shared_ptr<RenderTexture>>;

/// Recorded drawing that a camera replays in every frame (Camera::AddCommandList). Meshes, materials and renderers are
/// read at each replay, so a list needs recording again only when its members change. A replay ends back on the
/// camera's target.
class CommandList {
public:
    explicit CommandList(std::string name = {}) : Name(std::move(name)) {}

    std::string Name;

    void Clear() {
        _commands.clear();
        _usesCameraDepth = false;
    }

    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld, std::shared_ptr<Material> material,
                  int subMesh = 0, int pass = kAllPasses, PropertyBlock overrides = {});
    /// Draws every sub-mesh with `material`. Skipped while the renderer is off, gone or out of view.
    void DrawRenderer(Ref<Renderer> renderer, std::shared_ptr<Material> material, int pass = kAllPasses);

    /// Makes a target for this replay, which shaders also see as the global texture `name`. A size of -n means the
    /// camera's divided by n.
    void AddTemporary(PropertyId name, RenderTexture::Layout layout = {-1, -1});
    void SetTarget(CommandTarget target);
    /// Draws into `color`, a temporary target or a texture of the camera's size, with the depth and stencil of the
    /// camera's picture. A camera with such a list draws through a texture and smooths no edges.
    void SetTargetWithCameraDepth(CommandTarget color);
    bool UsesCameraDepth() const { return _usesCameraDepth; }
    void ClearTarget(std::optional<Color> color, bool depth);
    /// Copies, through a pass of `material` if there is one, and leaves `destination` as the target.
    void Blit(CommandTarget source, CommandTarget destination, std::shared_ptr<Material> material = {}, int pass = 0);

    void SetGlobal(PropertyId id, PropertyValue value);
    void SetGlobalTexture(PropertyId id, CommandTarget source);

    void Execute(Painter& painter) const;

private:
    class Replay;

    std::vector<std::function<void(Replay&)>> _commands;
    bool _usesCameraDepth = false;
};

} // namespace Dravik::Engine
