/*
 * Draws a chosen part of a texture as a single quad, optionally fitted to the area without
 * distortion.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/assets/Schema.h"
#include "engine/render/Texture.h"
#include "engine/ui/mesh/Shapes.h"

namespace Dravik::Engine {

void RawImage::Describe(Schema& schema) {
    Graphic::Describe(schema);
    schema("Texture", _picture)("UV", _uv)("KeepAspect", _keepsAspect).Shorthand("Texture");
}

std::shared_ptr<Texture> RawImage::BuildMesh(UIMesh& mesh, const Rect& area) {
    if (_picture) {
        // The aspect is that of the visible part: half the width of a 512 by 256 texture counts as
        // 256 by 256.
        const Vec2 shape = Vec2(_picture->Width(), _picture->Height()) * _uv.Size();
        mesh.AddQuad(_keepsAspect ? Shapes::FitInside(area, shape) : area, _uv, Tint());
    }
    return _picture;
}

} // namespace Dravik::Engine
