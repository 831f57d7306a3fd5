/*
 * Loads a small skinned glTF model, written out by the tests as a JSON text and a matching binary
 * buffer, and checks what the engine makes of it. The first fixture needs no window and looks at
 * the loaded meshes, animations and error messages. The stage tests then draw instances to see
 * that bones move the vertices. A last test checks the winding of the built-in shapes, apart from
 * any file.
 */
#include "engine/render/model/Model.h"
#include "engine/anim/clip/AnimClip.h"
#include "engine/assets/Resources.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "tests/engine/render/StageTest.h"

#include <gmock/gmock.h>

#include <string>

namespace Dravik::Engine {
namespace {

using testing::HasSubstr;

/// A blade of two by two facing +Z, whose base is bound to Hip and whose top to Tip, one unit above.
constexpr std::string_view kBlade = R"({
    "asset": {"version": "2.0"},
    "scenes": [{"nodes": [0, 2]}],
    "nodes": [{"name": "Hip", "children": [1]}, {"name": "Tip", "translation": [0, 1, 0]},
              {"name": "Body", "mesh": 0, "skin": 0}],
    "meshes": [{"name": "Blade", "primitives": [{"material": 0, "indices": 4,
                "attributes": {"POSITION": 0, "COLOR_0": 1, "JOINTS_0": 2, "WEIGHTS_0": 3}}]}],
    "materials": [{"name": "Unlit"}],
    "skins": [{"joints": [0, 1], "inverseBindMatrices": 5}],
    "animations": [{"name": "Sway", "samplers": [{"input": 6, "output": 7}],
                    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]},
                   {"name": "Bob", "samplers": [{"input": 6, "output": 8}],
                    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}],
    "buffers": [{"uri": "Blade.bin", "byteLength": 348}],
    "bufferViews": [{"buffer": 0, "byteLength": 348}],
    "accessors": [
        {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "type": "VEC3", "count": 4},
        {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "type": "VEC3", "count": 4},
        {"bufferView": 0, "byteOffset": 320, "componentType": 5121, "type": "VEC4", "count": 4},
        {"bufferView": 0, "byteOffset": 96, "componentType": 5126, "type": "VEC4", "count": 4},
        {"bufferView": 0, "byteOffset": 336, "componentType": 5123, "type": "SCALAR", "count": 6},
        {"bufferView": 0, "byteOffset": 160, "componentType": 5126, "type": "MAT4", "count": 2},
        {"bufferView": 0, "byteOffset": 288, "componentType": 5126, "type": "SCALAR", "count": 2},
        {"bufferView": 0, "byteOffset": 296, "componentType": 5126, "type": "VEC3", "count": 2},
        {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "type": "VEC3", "count": 2}]
})";

template <class T>
std::string Bytes(const std::vector<T>& values) {
    // Copies the raw memory of the values, so T must be trivially copyable and laid out as the
    // accessors describe, without padding.
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

std::string BladeBuffer() {
    // The order and sizes must match the byte offsets in kBlade: positions at 0, colours at 48,
    // weights at 96, inverse bind matrices at 160, key times at 288, Sway's keys at 296, joints at
    // 320 and indices at 336, 348 bytes in all. The whole weight sits in the second slot, so the
    // second joint number decides: 0 for the lower corners, 1 for the upper ones.
    return Bytes<Vec3>({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}) + Bytes(std::vector(4, Vec3(1, 1, 0))) +
           Bytes(std::vector(4, Vec4(0, 1, 0, 0))) + Bytes<Mat4>({Mat4(1), ComposeMatrix(-kUp, kNoRotation)}) +
           Bytes<float>({0, 0.5f}) + Bytes<Vec3>({{0, 1, 0}, {3, 1, 0}}) +
           Bytes<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}) + Bytes<uint16_t>({0, 1, 2, 0, 2, 3});
}

class ModelFiles : public Testing::EngineTest {
protected:
    // Only the buffer is written here, since it is the same for each test; the tests write the
    // glTF text themselves, as one of them alters it.
    ModelFiles() {
        RegisterRender(Types());
        WriteContent("models/Blade.bin", BladeBuffer());
    }
};

TEST_F(ModelFiles, LoadWithoutAWindowInTheEnginesSpace) {
    WriteContent("models/Blade.gltf", kBlade);
    const auto model = Resources::Load<Model>("models/Blade");
    const auto& renderer = Instantiate(model->Root()).FindChild("Body")->RequireComponent<SkinnedMeshRenderer>();

    EXPECT_EQ(renderer.SharedMaterial(), Resources::Load<Material>("materials/Unlit"));
    EXPECT_EQ(renderer.SharedMesh(), Resources::Load<Mesh>("models/Blade#Blade"));
    // The file holds no normals, so these have to come from the triangles.
    EXPECT_EQ(renderer.SharedMesh()->Normals().at(0), kForward);
    // Loading negates x: corners from 0 to 2 in the file end up between -2 and 0. The animation
    // keys must be turned the same way, or the bones would move against the mesh, so Sway's last
    // key (3, 1, 0) becomes (-3, 1, 0).
    EXPECT_EQ(renderer.WorldBounds(), Bounds::FromMinMax({-2, 0, 0}, {0, 2, 0}));

    const ModelAnimation* sway = model->FindAnimation("Sway");
    ASSERT_TRUE(sway);
    EXPECT_EQ(sway->Duration, 0.5f);
    EXPECT_EQ(sway->Channels.at(0).NodePath, "Hip/Tip");
    EXPECT_EQ(sway->Channels.at(0).Values.at(1), Vec4(-3, 1, 0, 0));
}

TEST_F(ModelFiles, GiveEachAnimationAsAClipThatLoopsOnlyWhenItEndsWhereItStarts) {
    WriteContent("models/Blade.gltf", kBlade);
    const auto sway = Resources::Load<AnimClip>("models/Blade#Sway");
    // Loading the same name again gives the same clip, not a second copy.
    EXPECT_EQ(sway, Resources::Load<AnimClip>("models/Blade#Sway"));
    EXPECT_EQ(sway->Duration, 0.5f);
    EXPECT_FALSE(sway->Loops) << "the blade ends leaning over";
    // Bob's keys are read from offset 48, where the colours lie, so both are (1, 1, 0) and the end
    // equals the start. Sway goes from (0, 1, 0) to (3, 1, 0).
    EXPECT_TRUE(Resources::Load<AnimClip>("models/Blade#Bob")->Loops) << "the blade comes back upright";
    EXPECT_EQ(Resources::Find<AnimClip>("models/Blade#Spin"), nullptr);
}

TEST_F(ModelFiles, ThatAreBrokenNameTheFileAndThePlace) {
    struct Case {
        std::string_view Sound, Broken, Message;
    };
    // Each case swaps one piece of the sound text. Seven indices of two bytes from 336 end at 350,
    // past the 348 bytes. Indices read at 48 are halves of the float 1, such as 16256, far beyond
    // four vertices. Output 0 has four values for two key times.
    const Case cases[] = {
        {R"("SCALAR", "count": 6)", R"("SCALAR", "count": 7)", "accessors[4] reaches past"},
        {R"("byteOffset": 336)", R"("byteOffset": 48)", "meshes[0]: index"},
        {R"("POSITION": 0)", R"("POSITION": 99)", "accessors[99]"},
        {R"("children": [1])", R"("children": [0])", "nodes[0] has two parents"},
        {R"("joints": [0, 1])", R"("joints": [0])", "nodes[2]: its mesh uses a joint"},
        {R"("output": 7)", R"("output": 0)", "animations[0]: the keys of Hip/Tip"},
        {"Blade.bin", "Gone.bin", "Gone.bin"},
    };
    for (const Case& c : cases) {
        std::string text(kBlade);
        // Sound must occur in kBlade, or replace throws, and only its first occurrence is changed.
        // The same path is loaded in every round, so a failed load must not be remembered for the
        // next.
        WriteContent("models/Blade.gltf", text.replace(text.find(c.Sound), c.Sound.size(), c.Broken));
        EXPECT_THAT([] { Resources::Load<Model>("models/Blade"); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("models/Blade.gltf"), HasSubstr(c.Message))));
    }
}

using SkinnedModels = StageTest;

TEST_F(SkinnedModels, EachInstanceFollowsItsOwnBones) {
    WriteContent("models/Blade.bin", BladeBuffer());
    WriteContent("models/Blade.gltf", kBlade);
    // The half turn about y brings the blade from x between -2 and 0 to x between 0 and 2; the
    // second one covers -3 to -1.
    SceneObject& bent = Spawn(R"({"Template": "models/Blade", "Rotation": [0, 180, 0]})");
    Spawn(R"({"Template": "models/Blade", "Position": [-3, 0, 0], "Rotation": [0, 180, 0]})");
    EXPECT_TRUE(LooksLike(ColorAt(1, 1), Color::Yellow)) << "the file's +X is to the right of someone who faces it";
    EXPECT_TRUE(LooksLike(ColorAt(1, 3), Color::Black));

    // The upper corners lie one unit above Tip, so raising it from 1 to 3 lifts them from 2 to 4
    // and covers (1, 3). The other instance must stay as it was at (-2, 3).
    bent.FindDescendant("Tip")->SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(LooksLike(ColorAt(1, 3), Color::Yellow));
    EXPECT_TRUE(LooksLike(ColorAt(-2, 3), Color::Black));

    auto& renderer = *bent.FindInChildren<SkinnedMeshRenderer>();
    // The baked mesh keeps the pose of this moment: its top stays at 4 after Tip goes back, while
    // the renderer's own bounds return to 2 once frames have run.
    const auto baked = renderer.Bake();
    bent.FindDescendant("Tip")->SetLocalPosition({0, 1, 0});
    RunFrames();
    EXPECT_NEAR(baked->LocalBounds().Max().y, 4, 0.001f);
    EXPECT_NEAR(renderer.WorldBounds().Max().y, 2, 0.001f);
}

TEST(Meshes, ShapesWindClockwiseAboutTheirNormalsAlsoWhenCombinedMirrored) {
    for (const auto& [kind, name] : kEnumEntries<ShapeKind>) {
        SCOPED_TRACE(name);
        const auto shape = Shape::Create(kind);
        // The scale of -2 mirrors the second piece, which reverses the winding of its triangles
        // unless Combine swaps their corners back.
        const Mesh::Piece pieces[] = {{shape.get()}, {shape.get(), ComposeMatrix(kUp, kNoRotation, {-2, 1, 1})}};
        const auto mesh = Mesh::Combine(pieces);
        const auto& indices = mesh->Indices();
        ASSERT_FALSE(indices.empty());
        for (size_t i = 0; i < indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return mesh->Positions().at(indices[i + n]); };
            // The cross product of two edges must point to the side of the first corner's normal.
            // Only the sign is tested, as a normal on a curved shape need not match the face
            // exactly; a triangle without area gives 0 and fails.
            ASSERT_GT(Dot(Cross(corner(1) - corner(0), corner(2) - corner(0)), mesh->Normals().at(indices[i])), 0);
        }
    }
}

} // namespace
} // namespace Dravik::Engine
