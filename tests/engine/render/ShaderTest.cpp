/*
 * Writes small shaders, materials and compute kernels as content files, loads them by name and
 * checks error texts, drawn pixels and buffer contents. The drawing tests put quads with painted
 * materials on the black stage of the fixture, and ColorAt takes a fresh capture at each call, so
 * a change to a global shows up in the next check. A content file has to be written before the
 * load that asks for it.
 */
#include "engine/render/shading/Shader.h"
#include "engine/assets/Resources.h"
#include "engine/render/compute/ComputeBuffer.h"
#include "engine/render/compute/ComputeShader.h"
#include "tests/engine/render/StageTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace Dravik::Engine {
namespace {

using Shaders = StageTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST_F(Shaders, AllThatShipCompileInEveryPassAndKeyword) {
    int count = 0;
    for (const std::string& file : Resources::ListFiles("shaders")) {
        if (file.ends_with(".glsl")) {
            // Resources are named without their extension, so "shaders/Unlit.glsl" is loaded as
            // "shaders/Unlit".
            Resources::Load<Shader>(file.substr(0, file.rfind('.')))->Verify();
            ++count;
        }
    }
    // Without this, an empty or wrongly listed folder would pass with nothing compiled.
    EXPECT_GT(count, 0);
}

TEST_F(Shaders, ErrorsNameTheFileAndTheLine) {
    WriteContent("shaders/include/Bad.inc", "// fine\n\nfloat Broken() { return missing; }");
    const std::pair<const char*, const char*> cases[] = {
        {"\n#pragma blend One Sideways", "shaders/Bad.glsl:2: 'Sideways'"},
        {"#pragma wobble", "shaders/Bad.glsl:1: unknown directive"},
        {"\n\n#include \"Nowhere.inc\"", "shaders/Bad.glsl:3: cannot include"},
        {"#include \"Unlit.glsl\"\n#include \"include/Bad.inc\"", "shaders/include/Bad.inc:3: error"},
        {"#include \"Unlit.glsl\"\nnonsense here;", "shaders/Bad.glsl:2: error"},
    };
    for (const auto& [text, message] : cases) {
        WriteContent("shaders/Bad.glsl", text);
        EXPECT_THAT([] { BuiltinShader("Bad")->Verify(); }, ThrowsMessage<std::exception>(HasSubstr(message)));
        // Every case reuses the name "Bad", so the shader just loaded must be let go before the
        // next text is tried.
        Resources::UnloadUnused();
    }
}

TEST_F(Shaders, OneThatDoesNotCompileIsReportedOnceAndSparesTheRest) {
    WriteContent("shaders/Bad.glsl", "nonsense");
    AddQuad({-2, 0, 0}, Paint(Color::Red, "Bad"));
    AddQuad({2, 0, 0}, Paint(Color::Green));
    // Two frames draw the bad shader twice, while the list of errors below must hold exactly one
    // entry. The quads span -3 to -1 and 1 to 3 in X, so the green one is judged on its own
    // pixels.
    RunFrames(2);
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::Green));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("shaders/Bad.glsl")));
}

// The probe shader gives each input its own channel. Red comes from the global _Red, green from
// the keyword GREEN and blue from the fallback keyword CHEAP. Removing _Red puts the channel back
// to 0, and a maximum of 200 is below the shader's 300, so CHEAP joins GREEN and the quad turns
// cyan.
TEST_F(Shaders, FollowGlobalsKeywordsAndTheLevelOfDetail) {
    WriteContent("shaders/Probe.glsl", R"(#include "include/Common.inc"
        #pragma keywords GREEN
        #pragma lod 300
        #pragma fallback CHEAP
        uniform float _Red;
        #ifdef VERTEX
        void main() { gl_Position = ClipPosition(WorldPosition()); }
        #else
        void main() {
            oColor = vec4(_Red, 0, 0, 1);
        #ifdef GREEN
            oColor.g = 1.0;
        #endif
        #ifdef CHEAP
            oColor.b = 1.0;
        #endif
        }
        #endif)");
    AddQuad({0, 0, 0}, Paint(Color::White, "Probe"));
    Shader::Globals().SetFloat("_Red", 1);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Red));
    Shader::Globals().Remove("_Red");
    Shader::GlobalKeywords().Enable("GREEN");
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Green));
    Shader::GlobalMaximumLod = 200;
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Cyan));
}

TEST_F(Shaders, AMaterialMayOnlySetWhatItsShaderHas) {
    WriteContent("materials/Glass.json",
                 R"({"Properties": {"_Color": "#ff000080"}, "Blend": "Alpha", "Shader": "shaders/Unlit"})");
    AddQuad({0, 0, 0}, Resources::Load<Material>("materials/Glass"));
    // An alpha of 0x80 is about one half, so red blended over the black background comes out at
    // 0.5.
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.5f, 0, 0}));

    WriteContent("materials/Typo.json", R"({"Shader": "shaders/Unlit", "Properties": {"_Colour": "#ff0000"}})");
    EXPECT_THAT([] { Resources::Load<Material>("materials/Typo"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("materials/Typo"), HasSubstr("_Colour"))));
}

TEST_F(Shaders, AKernelWritesABufferThatIsReadBackAsOfTheRequest) {
    WriteContent("shaders/Scale.comp", R"(#pragma kernel Scale
        layout(local_size_x = 2) in;
        layout(std430, binding = 3) buffer Values { float values[]; };
        uniform float _Factor;
        void main() { values[gl_GlobalInvocationID.x] *= _Factor; })");
    const auto shader = Resources::Load<ComputeShader>("shaders/Scale");
    const auto buffer = std::make_shared<ComputeBuffer>(4 * sizeof(float));
    const int kernel = shader->FindKernel("Scale").value();
    EXPECT_FALSE(shader->FindKernel("Other"));
    // Two groups of two invocations cover the four floats once, which is why both dispatches pass
    // 2.
    EXPECT_EQ(shader->ThreadGroupSize(kernel).x, 2);

    buffer->SetData(std::vector<float>{1, 2, 3, 4});
    shader->SetBuffer("Values", buffer);
    shader->SetFloat("_Factor", 3);
    shader->Dispatch(kernel, 2);
    buffer->RequestReadBack();
    // This second run changes the values to 9, 18, 27 and 36 after the request. The read must
    // still return 3, 6, 9 and 12, the state at the time of the request.
    shader->Dispatch(kernel, 2);
    // The loop also ends when no read is pending, so a request that fails does not hang the test.
    while (!buffer->PollReadBack() && buffer->IsReadBackPending())
        std::this_thread::yield();
    EXPECT_THAT(buffer->Data<float>(), testing::ElementsAre(3, 6, 9, 12));
}

} // namespace
} // namespace Dravik::Engine
