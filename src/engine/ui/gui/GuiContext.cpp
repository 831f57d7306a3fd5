/*
 * Runs one ImGui pass and turns its result into the engine's own draw list. RunPass empties the
 * last pass and lets the components make their calls; the first that needs a window starts ImGui's
 * frame through BeginFrame, and Render closes it. Draw then batches pictures, labels and windows
 * from what the pass left behind, so it has to come after RunPass. Loose labels and pictures do
 * without an ImGui context, which is made only for the first window.
 */
#include "engine/ui/gui/GuiContext.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/ui/text/GlyphPage.h"
#include "engine/ui/text/TextMesh.h"
#include "foundation/text/Utf8.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace Dravik::Engine {
namespace {

constexpr char32_t kLastLatin = 0xFF;

// CreateContext enters these pairs in ImGui's key map and FeedInput reports their state, so a key
// added here works in both.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_LeftArrow, Key::LeftArrow},
    {ImGuiKey_RightArrow, Key::RightArrow},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
};

// Made by the first Get and dropped by Shutdown; a later Get would make a new one.
std::unique_ptr<GuiContext> instance;

/// Between screen points and ImGui's, whose y runs down.
Vec2 Flip(float x, float y) {
    // The same step leads both ways: on a screen 1080 high, y 100 becomes 980 and 980 becomes 100.
    return {x, static_cast<float>(Screen::Height()) - y};
}

/// The first finger stands in for the mouse.
ImVec2 PointerPosition() {
    const Devices& devices = Devices::Get();
    const Vec2 position = devices.Touches().empty() ? devices.Mouse().Position : devices.Touches().front().Position;
    return {position.x, Flip(0, position.y).y};
}

void FeedInput(ImGuiIO& io) {
    const Devices& devices = Devices::Get();
    const MouseState& mouse = devices.Mouse();
    const KeyboardState& keyboard = devices.Keyboard();
    io.MousePos = PointerPosition();
    // A press counts even if the button is already up again, or a click shorter than a frame would
    // be lost. The keys below follow the same rule.
    io.MouseDown[0] =
        mouse.IsDown(MouseButton::Left) || mouse.WasPressed(MouseButton::Left) || !devices.Touches().empty();
    io.MouseWheel = mouse.Scroll.y;
    io.KeyCtrl = keyboard.IsCtrlDown();
    io.KeyShift = keyboard.IsShiftDown();
    for (const auto& [guiKey, key] : kKeys)
        io.KeysDown[io.KeyMap[guiKey]] = keyboard.IsDown(key) || keyboard.WasPressed(key);
    io.AddInputCharactersUTF8(keyboard.Text.c_str());
}

UIVertex ToVertex(const ImDrawVert& vertex) {
    const ImVec4 tint = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {Flip(vertex.pos.x, vertex.pos.y), {vertex.uv.x, vertex.uv.y}, {tint.x, tint.y, tint.z, tint.w}};
}

} // namespace

GuiContext& GuiContext::Get() {
    if (!instance)
        instance = std::make_unique<GuiContext>();
    return *instance;
}

void GuiContext::Shutdown() {
    instance.reset();
}

GuiContext::~GuiContext() {
    // The context is null when no window was ever begun.
    if (_context)
        ImGui::DestroyContext(_context);
}

bool GuiContext::WantsPointer() const {
    // ImGui's own answer is a frame old, which is too late for a finger that has only just come down.
    const auto isUnderPointer = [](const ImGuiWindow* window) {
        return window->Active && !window->Hidden && window->Rect().Contains(PointerPosition());
    };
    // _hasFrame comes first because _context is null until a frame has begun.
    return _hasFrame && std::ranges::any_of(_context->Windows, isUnderPointer);
}

void GuiContext::RunPass() {
    _labels.clear();
    _pictures.clear();
    _hasFrame = false;
    FrameLoop::RunGuiPass();
    // Render ends the frame and prepares the data that BatchWindows reads. Without a frame there
    // may be no context, so neither this nor GetIO below may run.
    if (_hasFrame)
        ImGui::Render();
    SetWantsKeyboard(_hasFrame && ImGui::GetIO().WantTextInput);
}

void GuiContext::SetWantsKeyboard(bool wants) {
    Window* window = Window::Current();
    // Only a change reaches the window, so that text input is not started anew every frame.
    if (std::exchange(_wantsKeyboard, wants) == wants || !window)
        return;
    if (wants)
        window->StartTextInput({});
    else
        window->StopTextInput();
}

void GuiContext::BeginFrame() {
    // Several calls in a pass come here, and only the first starts the frame.
    if (std::exchange(_hasFrame, true))
        return;
    if (!_context)
        CreateContext();
    // This has to precede NewFrame, because ImGui locks the font atlas while a frame is running.
    if (_isFontStale)
        BuildFont();

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // ImGui needs time to move on between frames, so a delta of zero becomes a tenth of a
    // millisecond.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
    // A redraw runs the pass again, and must not type the same text twice.
    if (std::exchange(_hasFreshInput, false))
        FeedInput(io);
    ImGui::NewFrame();
}

void GuiContext::CreateContext() {
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from saving window positions to a file of its own.
    io.IniFilename = nullptr;
    // Promises that vertex offsets are honoured, as BatchWindows does. ImGui may then put more
    // vertices into one list than a 16-bit index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [guiKey, key] : kKeys)
        io.KeyMap[guiKey] = static_cast<int>(key);
    ImGui::GetStyle().WindowRounding = 6;
    ImGui::GetStyle().FrameRounding = 4;
}

void GuiContext::NoteCharacters(std::string_view text) {
    for (const char32_t code : Utf8::Decode(text)) {
        // Latin is always in the font, and ImGui cannot hold codes above its maximum. Of the rest,
        // only a character not seen before makes the font stale.
        if (code > kLastLatin && code <= IM_UNICODE_CODEPOINT_MAX)
            _isFontStale |= _characters.insert(code).second;
    }
}

void GuiContext::BuildFont() {
    // All of Chinese would take seconds to bake, so the atlas holds only what has been asked for.
    std::vector<ImWchar> ranges{U' ', kLastLatin};
    // ImGui reads ranges as pairs of first and last, ended by a zero. A single character is a
    // range of its own: 0x4E2D goes in twice.
    for (const char32_t code : _characters)
        ranges.insert(ranges.end(), 2, static_cast<ImWchar>(code));
    ranges.push_back(0);

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Otherwise every rebuild would add one more font to the atlas.
    atlas.Clear();
    atlas.AddFontFromFileTTF(Font::DefaultFile().c_str(), kFontSize, nullptr, ranges.data());
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // This call bakes the atlas. The ranges are only pointed to until then, so the vector must
    // live at least this long.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // The pixels belong to the atlas, so the texture gets a copy.
    _fontTexture = std::make_shared<Texture>(
        width, height, std::vector<uint8_t>(pixels, pixels + width * height * Texture::kBytesPerPixel));
    // Drops the font file's data and the settings that point to the local ranges; the baked glyphs
    // stay.
    atlas.ClearInputData();
    _isFontStale = false;
}

void GuiContext::AddLabel(const Rect& area, std::string_view text, const Gui::Style& style) {
    _labels.push_back({area, std::string(text), style});
}

void GuiContext::AddPicture(const Rect& area, std::shared_ptr<Texture> texture, const Color& tint) {
    _pictures.push_back({area, std::move(texture), tint});
}

std::vector<std::string> GuiContext::Labels() const {
    std::vector<std::string> texts;
    for (const Label& label : _labels)
        texts.push_back(label.Value);
    return texts;
}

void GuiContext::Draw(Painter& painter) {
    if (_labels.empty() && _pictures.empty() && !_hasFrame)
        return;
    _drawList.Clear();
    // Pictures are added first, then labels, then windows, so that windows come last.
    for (const Picture& picture : _pictures) {
        UIMesh mesh;
        // The lower edge in ImGui's direction becomes the minimum. On a screen 1080 high, an area
        // at y 40 with height 100 spans 940 to 1040.
        mesh.AddQuad(Rect::FromMinSize(Flip(picture.Area.X, picture.Area.YMax()), picture.Area.Size()), {0, 0, 1, 1},
                     picture.Tint);
        _drawList.Add(mesh, picture.Image);
    }
    for (const Label& label : _labels)
        BatchLabel(label);
    if (_hasFrame)
        BatchWindows();
    // One unit per pixel, to match the coordinates that Flip yields.
    painter.SetViewpoint(Viewpoint::Pixels(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    _drawList.Draw(painter);
}

void GuiContext::BatchLabel(const Label& label) {
    const TextLayout layout(Font::Default(), Markup::Literal(label.Value), {.FontSize = label.Look.FontSize});
    // The 1 aligns the text to the top, since y runs up here.
    const TextCoat letters{.Area = Rect::FromMinSize(Flip(label.Area.X, label.Area.YMax()), label.Area.Size()),
                           .Alignment = {label.Look.Align, 1},
                           .Tint = label.Look.Tint};
    TextCoat shadow = letters;
    // The shadow fades with its label: a tint alpha of 0.5 gives 0.35. It lies a pixel to the
    // right and below, and is added before the letters to stay under them.
    shadow.Tint = Color::Black.WithAlpha(letters.Tint.A * 0.7f);
    shadow.Offset = {1, -1};

    GlyphPage& page = GlyphPage::Current();
    UIMesh mesh;
    AddTextCoat(mesh, page, layout, shadow);
    AddTextCoat(mesh, page, layout, letters);
    _drawList.Add(mesh, page.Picture());
}

void GuiContext::BatchWindows() {
    const ImDrawData& data = *ImGui::GetDrawData();
    UIMesh mesh;
    for (const ImDrawList* list : std::span(data.CmdLists, static_cast<size_t>(data.CmdListsCount))) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            mesh.Clear();
            for (uint32_t element = 0; element < command.ElemCount; ++element) {
                // Indices count from the command's own vertex offset: with an offset of 1000,
                // index 5 means vertex 1005. Each one gets its own copy of the vertex, so the new
                // indices simply count up.
                const ImDrawIdx index = list->IdxBuffer.Data[command.IdxOffset + element];
                mesh.Vertices.push_back(ToVertex(list->VtxBuffer.Data[command.VtxOffset + index]));
                mesh.Indices.push_back(element);
            }
            const ImVec4& clip = command.ClipRect;
            // ImGui's clip holds left, top, right and bottom. Flipping swaps the vertical ends: on
            // a screen 1080 high, 100 to 300 becomes 780 to 980.
            mesh.KeepInside(Rect::FromMinMax(Flip(clip.x, clip.w), Flip(clip.z, clip.y)));
            // Plain shapes use the font texture too, as ImGui keeps a white spot in it for them.
            _drawList.Add(mesh, _fontTexture);
        }
    }
}

} // namespace Dravik::Engine
