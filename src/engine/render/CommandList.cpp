/*
 * Records drawing steps as closures and runs them in order when a camera replays the list. The
 * closures hold copies of their arguments and take a Replay, which Execute creates anew for each
 * run and which carries the camera's area, the named temporaries and the targets that borrow the
 * camera's depth. A step that names a temporary must therefore follow the AddTemporary that makes
 * it in the same list.
 */
#include "engine/render/CommandList.h"

#include "engine/render/culling/Frustum.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Dravik::Engine {

/// One execution of a list: its temporaries, and the camera's target to return to.
class CommandList::Replay {
public:
    // The area is taken before any command changes it. Projection times view makes a frustum in
    // world space, where WorldBounds can be tested against it.
    explicit Replay(Painter& painter)
        : Out(painter), View(painter.CurrentViewpoint().Projection * painter.CurrentViewpoint().View),
          _camera(painter.Area()) {}

    // Runs even when a command throws, so borrowed depth is given up and the painter returns to
    // the camera's area either way.
    ~Replay() {
        for (const auto& target : _sharingDepth)
            target->ShareDepthOf(nullptr);
        Out.SetArea(_camera);
    }

    Painter& Out;
    const Frustum View;

    void AddTemporary(PropertyId name, RenderTexture::Layout layout) {
        // For a camera 1281 pixels wide, -2 gives 1281 / 2 = 640; the minimum of 1 keeps a small
        // picture from asking for an empty texture.
        const auto resolve = [](int size, float cameraSize) {
            return std::max(size < 0 ? RoundToInt(cameraSize) / -size : size, 1);
        };
        layout.Width = resolve(layout.Width, _camera.Viewport.Width);
        layout.Height = resolve(layout.Height, _camera.Viewport.Height);
        const auto target = RenderTexture::Temporary(layout);
        _temporaries.SetTexture(name, target);
        Shader::Globals().SetTexture(name, target);
    }

    void SetTarget(const CommandTarget& target) {
        if (std::holds_alternative<CameraTarget>(target))
            Out.SetArea(_camera);
        else
            Out.SetTarget(Readable(target));
    }

    void SetTargetWithCameraDepth(const CommandTarget& color) {
        if (std::holds_alternative<CameraTarget>(color))
            return SetTarget(color);
        const auto target = Readable(color);
        // Without a target texture there is no depth to borrow, and the colour target is used as
        // it is.
        if (_camera.Target) {
            target->ShareDepthOf(_camera.Target);
            _sharingDepth.push_back(target);
        }
        Out.SetTarget(target);
    }

    /// The camera's picture cannot be sampled while it is drawn to, so it is copied.
    std::shared_ptr<RenderTexture> Readable(const CommandTarget& target) {
        if (const auto* texture = std::get_if<std::shared_ptr<RenderTexture>>(&target))
            return *texture;
        if (const auto* name = std::get_if<PropertyId>(&target)) {
            if (!_temporaries.HasProperty(*name))
                throw std::runtime_error(fmt::format("The command list has no temporary target '{}'", name->Name()));
            return std::static_pointer_cast<RenderTexture>(_temporaries.GetTexture(*name));
        }
        const auto copy =
            RenderTexture::Temporary({RoundToInt(_camera.Viewport.Width), RoundToInt(_camera.Viewport.Height)});
        // The copy reads from the painter's current area, so that is switched to the camera and
        // back, and a command that only reads leaves the target alone.
        const PaintArea before = Out.Area();
        Out.SetArea(_camera);
        Out.CopyViewportTo(*copy);
        Out.SetArea(before);
        return copy;
    }

private:
    PaintArea _camera;
    PropertyBlock _temporaries;
    std::vector<std::shared_ptr<RenderTexture>> _sharingDepth;
};

void CommandList::DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld,
                           std::shared_ptr<Material> material, int subMesh, int pass, PropertyBlock overrides) {
    // Checked once, at recording, whereas DrawRenderer checks at each replay, since its renderer
    // may go away in between.
    if (mesh && material) {
        _commands.emplace_back(
            [=](Replay& replay) { replay.Out.Draw(*mesh, subMesh, objectToWorld, *material, &overrides, pass); });
    }
}

void CommandList::DrawRenderer(Ref<Renderer> renderer, std::shared_ptr<Material> material, int pass) {
    _commands.emplace_back([=](Replay& replay) {
        if (renderer && material && renderer->IsActiveAndEnabled() && replay.View.Intersects(renderer->WorldBounds()))
            replay.Out.Draw(*renderer, material.get(), pass);
    });
}

void CommandList::AddTemporary(PropertyId name, RenderTexture::Layout layout) {
    _commands.emplace_back([=](Replay& replay) { replay.AddTemporary(name, layout); });
}

void CommandList::SetTarget(CommandTarget target) {
    _commands.emplace_back([=](Replay& replay) { replay.SetTarget(target); });
}

void CommandList::SetTargetWithCameraDepth(CommandTarget color) {
    // Set while recording, so that UsesCameraDepth can be asked before the list runs.
    _usesCameraDepth = true;
    _commands.emplace_back([=](Replay& replay) { replay.SetTargetWithCameraDepth(color); });
}

void CommandList::ClearTarget(std::optional<Color> color, bool depth) {
    _commands.emplace_back([=](Replay& replay) { replay.Out.Clear(color, depth); });
}

void CommandList::Blit(CommandTarget source, CommandTarget destination, std::shared_ptr<Material> material, int pass) {
    _commands.emplace_back([=](Replay& replay) {
        // A camera source arrives as a copy, so the camera's picture can be filtered back onto
        // itself.
        const auto picture = replay.Readable(source);
        replay.SetTarget(destination);
        if (material)
            replay.Out.DrawFullScreen(picture, *material, pass);
        else if (picture)
            replay.Out.CopyToViewport(*picture);
    });
}

void CommandList::SetGlobal(PropertyId id, PropertyValue value) {
    _commands.emplace_back([=](Replay&) { Shader::Globals().Set(id, value); });
}

void CommandList::SetGlobalTexture(PropertyId id, CommandTarget source) {
    // For the camera's picture this is a snapshot: what is drawn later in the replay does not show
    // in it.
    _commands.emplace_back([=](Replay& replay) { Shader::Globals().SetTexture(id, replay.Readable(source)); });
}

void CommandList::Execute(Painter& painter) const {
    Replay replay(painter);
    for (const auto& command : _commands)
        command(replay);
}

} // namespace Dravik::Engine
