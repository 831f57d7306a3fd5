/*
 * Connects the UI to the engine by registering its types and hooking it into the frame loop.
 * RouteInput lets the GUI read the devices and tells the PointerRouter what the GUI claims, the
 * layout hooks run the GUI's pass and arrange the canvases, and UILayer draws when the render
 * system calls it. The canvases, the router and the GUI context are reached through static
 * accessors, so the hooks carry no state of their own.
 */
#include "engine/ui/UISystem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/RecycledList.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ModelView.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/SpriteAtlas.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/gui/GuiContext.h"
#include "engine/ui/gui/LogViewer.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/layout/LineLayout.h"
#include "engine/ui/layout/SafeArea.h"
#include "engine/ui/pointer/PointerArea.h"
#include "engine/ui/pointer/PointerRouter.h"
#include "engine/ui/text/GlyphPage.h"

namespace Dravik::Engine {
namespace {

/// After the hooks that read the devices.
constexpr int kInputOrder = 100;

// Draws a canvas over its own camera or, when it has none, over the screen. The GUI is drawn after
// the screen's canvases and so lies above them.
class UILayer final : public ScreenLayer {
    void DrawOverCamera(Painter& painter, Camera& camera) override { DrawCanvases(painter, &camera); }

    void DrawOverScreen(Painter& painter) override {
        DrawCanvases(painter, nullptr);
        GuiContext::Get().Draw(painter);
    }

    static void DrawCanvases(Painter& painter, const Camera* camera) {
        // Roots comes sorted, and picking out one camera's canvases keeps that order.
        for (Canvas* canvas : Canvas::Roots()) {
            if (canvas->RenderCamera() == camera)
                canvas->Draw(painter);
        }
    }
};

void RouteInput() {
    GuiContext& gui = GuiContext::Get();
    // Comes first, so that the claims passed to Dispatch take in the input just read.
    gui.ReadDevices();
    PointerRouter::Get().Dispatch(gui.WantsPointer(), gui.WantsKeyboard());
}

void LayOutCanvases() {
    for (Canvas* canvas : Canvas::Roots())
        canvas->UpdateLayout();
}

std::shared_ptr<Asset> LoadLooseSprite(const AssetFile& file) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.Bytes.data());
    return std::make_shared<Sprite>(Texture::Decode({bytes, file.Bytes.size()}, file.Path));
}

} // namespace

void RegisterUI(TypeRegistry& types) {
    types.AddAs<UIRect>("Rect");
    types.Add<Canvas, CanvasGroup, RectMask, SafeArea, RowLayout, ColumnLayout, GridLayout>();
    types.Add<Image, RawImage, Text, ModelView, SpriteAtlas>();
    types.Add<Button, Toggle, ToggleGroup, Slider, TextField, ScrollView, RecycledList, PointerArea, LogViewer>();
    types.AddLoader<Sprite>(".png", LoadLooseSprite);
}

void StartUI() {
    // Static, so that it outlives this call and the shutdown hook can name it without a capture.
    static UILayer layer;
    RenderSystem::AddLayer(layer);
    FrameLoop::AddHook(Phase::Input, RouteInput, kInputOrder);
    FrameLoop::AddHook(Phase::Layout, [] { GuiContext::Get().RunPass(); });
    FrameLoop::AddHook(Phase::Layout, LayOutCanvases);
    FrameLoop::AddHook(Phase::Shutdown, [] {
        // The layer goes before the GUI context, which its drawing uses.
        RenderSystem::RemoveLayer(layer);
        PointerRouter::Get().Reset();
        GuiContext::Shutdown();
        GlyphPage::Release();
    });
}

bool IsTypingInUI() {
    return PointerRouter::Get().IsTyping() || GuiContext::Get().WantsKeyboard();
}

} // namespace Dravik::Engine
