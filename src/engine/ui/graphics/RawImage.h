#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Dravik::Engine {

/// Shows a texture, such as a camera's target, a video or a map. Without one it draws nothing.
class RawImage : public Graphic {
public:
    RawImage() : Graphic(true) {}

    const std::shared_ptr<Texture>& Picture() const { return _picture; }
    void SetPicture(const std::shared_ptr<Texture>& picture) { Restyle(_picture, picture); }
    const Rect& UV() const { return _uv; }
    void SetUV(const Rect& uv) { Restyle(_uv, uv); }

    void Describe(Schema& schema) override;

protected:
    std::shared_ptr<Texture> BuildMesh(UIMesh& mesh, const Rect& area) override;

private:
    std::shared_ptr<Texture> _picture;
    Rect _uv{0, 0, 1, 1};
    bool _keepsAspect = false;
};

} // namespace Dravik::Engine
