#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"

#include <array>

namespace Dravik::ZQ::UI {

/// Scrolls an image's picture endlessly inside its rectangle. The quad is cut into up to four pieces whose texture
/// coordinates are shifted, so the picture wraps around without a repeating texture. Only a simple image, whose mesh
/// is one quad, is rolled; sliced and tiled ones stay as they are.
class UIImageUVRolling final : public Engine::MeshModifier {
public:
    Engine::Image* Target();
    /// Of the graphic, in its own space; set at each rebuild.
    const Engine::Rect& CurrRect() const { return _currRect; }
    /// The shift of the picture, in pictures, each part from 0 up to 1.
    Engine::Vec2 UVOffset() const { return VerifyUV(_uvOffset + _uvOffsetDiff); }
    static Engine::Vec2 VerifyUV(Engine::Vec2 uv);
    float CurrRectClampX(float value) const;
    float CurrRectClampY(float value) const;

    /// Cuts one piece out of the quad; false when it has no area.
    bool ReLocation(Engine::UIVertex vt0, Engine::UIVertex vt1, Engine::UIVertex vt2, Engine::UIVertex vt3, bool xZone,
                    bool yZone);

    void ModifyMesh(Engine::UIMesh& mesh, const Engine::Rect& area) override;
    void Describe(Engine::Schema& schema) override;

private:
    void Update() override;

    Engine::Vec2 _uvOffset{0, 0};
    Engine::Vec2 _uvRollDict{0, 0};
    float _uvRollSpeed = 0;
    Engine::Vec2 _uvOffsetDiff{0, 0};
    Engine::Ref<Engine::Image> _target;
    Engine::Rect _currRect;
    std::array<Engine::UIVertex, 4> _verts{};
    Engine::UIVertex vt0{};
    Engine::UIVertex vt1{};
    Engine::UIVertex vt2{};
    Engine::UIVertex vt3{};
};

} // namespace Dravik::ZQ::UI
