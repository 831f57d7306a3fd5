/*
 * Times the canvas's layout and draw count for a grid of buttons, once left still and once with a
 * text changing. The loop calls the canvas directly instead of running whole frames, so the rest
 * of the frame loop stays out of the figures.
 */
#include "engine/core/FrameLoop.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayout.h"

#include <benchmark/benchmark.h>

namespace Dravik::Engine {
namespace {

/// A hundred buttons of a rounded panel, an icon and a caption each. With `changes`, one caption changes per frame.
void ScreenOf300Widgets(benchmark::State& state, bool changes) {
    SceneObject& root = SceneObject::Create("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    auto& grid = root.AddComponent<GridLayout>();
    grid.SetCellSize({120, 120});
    grid.SetSpacing({8, 8});

    // One sprite serves all the icons.
    const auto icon = std::make_shared<Sprite>(std::make_shared<Texture>(64, 64));
    Text* caption = nullptr;
    for (int index = 0; index < 100; ++index) {
        SceneObject& cell = SceneObject::Create("Cell", &root);
        cell.AddComponent<Image>().SetRadius(12);
        cell.AddComponent<Button>();
        SceneObject::Create("Icon", &cell).AddComponent<Image>().SetSprite(icon);
        // Overwritten on each pass, so after the loop it points at the last cell's caption, the
        // one that changes later.
        caption = &SceneObject::Create("Caption", &cell).AddComponent<Text>();
        caption->SetValue("Item " + std::to_string(index));
    }

    state.counters["draws"] = static_cast<double>(canvas.DrawCount());
    int frame = 0;
    // The counter is raised before use, giving "1", "2" and so on, so each new text differs from
    // the one before.
    for (auto _ : state) {
        if (changes)
            caption->SetValue(std::to_string(++frame));
        canvas.UpdateLayout();
        benchmark::DoNotOptimize(canvas.DrawCount());
    }
    // Leaves out one rebuild, the first build of the screen: a total of 1 is reported as 0.
    state.counters["rebuilds"] = canvas.RebuildCount() - 1;
    FrameLoop::Shutdown();
}
BENCHMARK_CAPTURE(ScreenOf300Widgets, Still, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenOf300Widgets, Changing, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Dravik::Engine
