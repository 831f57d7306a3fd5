/*
 * Times whole rendered frames of an arena scene in an offscreen window, by render scale and with
 * or without shadows. DrawArena opens the window, mounts the content and starts the renderer
 * before BuildArena loads any template. Each iteration then turns the bones that BuildArena
 * returned, runs a frame and reads back from the device. The window is a local declared first, so
 * it outlives the shutdown at the end.
 */
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/Quality.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Dravik::Engine {
namespace {

constexpr int kFighters = 12;
constexpr int kCrates = 40;

/// Returns the fighters' root bones.
std::vector<SceneObject*> BuildArena(bool withShadows) {
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetRotation(FromEuler(50, 45, 0));
    // Needs the rotation set above: twenty units back along the view direction leaves the camera
    // looking at the origin.
    eye.SetPosition(eye.Forward() * -20.0f);
    eye.AddComponent<Camera>().FieldOfView = 35;

    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(FromEuler(55, -20, 0));
    auto& light = sun.AddComponent<Light>();
    light.Intensity = 0.6f;
    light.CastsShadows = withShadows;

    // Spreads the places evenly around the origin: index 3 of 12 stands at 360 * 3 / 12 = 90
    // degrees.
    const auto onRing = [](int index, int count, float radius) {
        return AngleAxis(360.0f * static_cast<float>(index) / static_cast<float>(count), kUp) * kForward * radius;
    };
    Instantiate(Resources::LoadTemplate("models/maps/Arena"));
    for (int i = 0; i < kCrates; ++i)
        Instantiate(Resources::LoadTemplate("models/props/Crate"), onRing(i, kCrates, 9), kNoRotation);

    std::vector<SceneObject*> roots;
    for (int i = 0; i < kFighters; ++i) {
        const Vec3 place = onRing(i, kFighters, 5);
        // The negated place points from the fighter to the centre, so they all face inward.
        SceneObject& fighter =
            Instantiate(Resources::LoadTemplate("models/characters/BaoStreet"), place, LookRotation(-place));
        // DrawArena dereferences these pointers without a check, so the model must have a
        // descendant named "Root".
        roots.push_back(fighter.FindDescendant("Root"));
    }
    return roots;
}

/// A 1280x720 frame of the arena with twelve fighters, each posed anew.
void DrawArena(benchmark::State& state) {
    const Window window({.Offscreen = true});
    Resources::Mount(std::make_shared<FolderSource>(ZQ_CONTENT_DIR));
    Resources::LoadLayerNames();
    RegisterRender(TypeRegistry::Instance());
    StartRender();
    Quality::SetRenderScale(static_cast<float>(state.range(0)) / 100);
    const std::vector<SceneObject*> roots = BuildArena(state.range(1) != 0);
    // Compiles the shaders.
    RenderSystem::Screenshot();

    for (auto _ : state) {
        // Adds one degree to the current rotation, so the pose differs from the frame before.
        for (SceneObject* root : roots)
            root->SetLocalRotation(root->LocalRotation() * AngleAxis(1, kUp));
        FrameLoop::RunFrame(1.0 / 60);
        // Reading a pixel waits for the device to finish the frame.
        Painter& painter = *RenderSystem::CurrentPainter();
        // One pixel is enough to force the wait and keeps the readback itself small.
        painter.SetViewport({0, 0, 1, 1});
        painter.ReadPixels();
    }
    state.counters["draws"] = RenderSystem::Statistics().Draws;
    state.counters["triangles"] = RenderSystem::Statistics().Triangles;
    FrameLoop::Shutdown();
    Resources::Clear();
}
// The scale is in percent, so 50 renders at 0.5. Wall time is measured because waiting for the
// device may take little processor time.
BENCHMARK(DrawArena)
    ->ArgNames({"scale", "shadows"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({50, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace Dravik::Engine
