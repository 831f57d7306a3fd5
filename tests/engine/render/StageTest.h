#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/model/Shape.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/engine/RenderTest.h"

#include <memory>

namespace Dravik::Engine {

using Testing::LooksLike;

/// A black stage: an orthographic camera looks along Z at the square from -4 to 4 in X and Y.
class StageTest : public Testing::RenderTest {
protected:
    StageTest()
        : Eye(Spawn(R"({"Tag": "MainCamera", "Position": [0, 0, -10],
                        "Camera": {"IsOrthographic": true, "OrthographicSize": 4, "Background": "#000000"}})")
                  .RequireComponent<Camera>()) {}

    static std::shared_ptr<Material> Paint(Color color, std::string_view shader = "Unlit") {
        auto material = std::make_shared<Material>(BuiltinShader(shader));
        material->SetColor("_Color", color);
        if (color.A < 1)
            material->SetBlendMode(BlendMode::Alpha);
        return material;
    }

    static MeshRenderer& AddQuad(const Vec3& position, std::shared_ptr<Material> material, float size = 2) {
        SceneObject& object = SceneObject::Create("Quad");
        object.SetPosition(position);
        object.SetLocalScale(Vec3(size));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SharedMesh = Shape::Create(ShapeKind::Quad);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    /// What the screen shows now in front of that point of the stage.
    static Color ColorAt(float x, float y) {
        return Capture()->PixelAt(FloorToInt(x * 8 + 32), FloorToInt(y * 8 + 32));
    }

    Camera& Eye;
};

} // namespace Dravik::Engine
