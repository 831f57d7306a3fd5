/*
 * Turns the calls of tools into Dear ImGui items, or into loose labels and pictures that
 * GuiContext keeps for drawing. Window and the button with an area start ImGui's frame themselves;
 * the calls without an area need that frame and go into the current window. The callbacks for
 * content and rows run through EngineLog::Guard.
 */
#include "engine/ui/gui/Gui.h"

#include "engine/core/EngineLog.h"
#include "engine/ui/gui/GuiContext.h"

#include <fmt/format.h>
#include <imgui.h>

#include <array>

namespace Dravik::Engine::Gui {
namespace {

/// Every text passes through here, so that the font learns its characters.
std::string Shown(std::string_view text) {
    // The font is rebuilt only when a frame begins, so a character noted for the first time gets
    // its glyph in the next frame.
    GuiContext::Get().NoteCharacters(text);
    return std::string(text);
}

void SetNextWidth(float width) {
    // ImGui takes a negative width as reaching to the right edge of the window, here less one
    // pixel.
    ImGui::SetNextItemWidth(width > 0 ? width : -1);
}

} // namespace

void Label(const Rect& area, std::string_view text, const Style& style) {
    GuiContext::Get().AddLabel(area, text, style);
}

void Picture(const Rect& area, const std::shared_ptr<Texture>& texture, const Color& tint) {
    if (texture)
        GuiContext::Get().AddPicture(area, texture, tint);
}

bool Button(const Rect& area, std::string_view caption, float fontSize) {
    GuiContext::Get().BeginFrame();
    ImGui::SetNextWindowPos({area.X, area.Y});
    ImGui::SetNextWindowSize({area.Width, area.Height});
    // Without padding the inner button, which is as large as the area, fills its window exactly.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    // The position is part of the hidden name, so equal captions at different places get windows
    // of their own.
    ImGui::Begin(fmt::format("##{} {} {}", caption, area.X, area.Y).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing);
    // The font is baked at kFontSize, so a size of 30 becomes a scale of 1.5.
    ImGui::SetWindowFontScale(fontSize / GuiContext::kFontSize);
    const bool isClicked = Button(caption, area.Size());
    ImGui::End();
    ImGui::PopStyleVar();
    return isClicked;
}

void Window(std::string_view title, Rect& area, const std::function<void()>& content, bool* open) {
    GuiContext::Get().BeginFrame();
    // Position and size apply only when the window appears. After that the player's dragging
    // stands and is read back into the area below.
    ImGui::SetNextWindowPos({area.X, area.Y}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({area.Width, area.Height}, ImGuiCond_Appearing);
    if (ImGui::Begin(Shown(title).c_str(), open, ImGuiWindowFlags_NoCollapse))
        EngineLog::Guard(content);
    area = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, ImGui::GetWindowWidth(), ImGui::GetWindowHeight()};
    // ImGui wants End even when Begin returned false.
    ImGui::End();
}

void SameLine() {
    ImGui::SameLine();
}

void Label(std::string_view text, const Style& style, float width) {
    const std::string shown = Shown(text);
    ImGui::SetWindowFontScale(style.FontSize / GuiContext::kFontSize);
    // A text 80 wide in a width of 200 leaves 120. Centred, it moves 60 to the right and a dummy
    // of 60 follows, so the item takes up the whole 200 for whatever comes after it on the line.
    const float spare = std::max(width - ImGui::CalcTextSize(shown.c_str()).x, 0.0f);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + spare * style.Align);
    // The text goes in as an argument, so that a percent sign in it is not read as a format.
    ImGui::TextColored({style.Tint.R, style.Tint.G, style.Tint.B, style.Tint.A}, "%s", shown.c_str());
    if (spare > 0) {
        ImGui::SameLine(0, 0);
        ImGui::Dummy({spare * (1 - style.Align), 0});
    }
    // The scale belongs to the window and would otherwise carry over to the next items.
    ImGui::SetWindowFontScale(1);
}

bool Button(std::string_view caption, Vec2 size) {
    return ImGui::Button(Shown(caption).c_str(), {size.x, size.y});
}

bool Checkbox(std::string_view caption, bool& value) {
    return ImGui::Checkbox(Shown(caption).c_str(), &value);
}

bool Slider(std::string_view id, float& value, float min, float max, float width) {
    SetNextWidth(width);
    return ImGui::SliderFloat(fmt::format("##{}", id).c_str(), &value, min, max, "",
                              ImGuiSliderFlags_NoInput | ImGuiSliderFlags_NoRoundToFormat);
}

bool TextInput(std::string_view hint, std::string& value, float width) {
    // Holds 255 bytes of text; the zero fill supplies the terminator that copy does not write.
    std::array<char, 256> buffer{};
    Shown(value).copy(buffer.data(), buffer.size() - 1);
    SetNextWidth(width);
    if (!ImGui::InputTextWithHint(fmt::format("##{}", hint).c_str(), Shown(hint).c_str(), buffer.data(), buffer.size()))
        return false;
    value = buffer.data();
    return true;
}

void Rows(std::string_view id, int count, const std::function<void(int)>& drawRow) {
    if (ImGui::BeginChild(std::string(id).c_str(), {0, 0}, true, ImGuiWindowFlags_HorizontalScrollbar)) {
        ImGuiListClipper clipper;
        // Given the height up front, the clipper works out the visible rows from it, so every row
        // must be exactly one text line high.
        clipper.Begin(count, ImGui::GetTextLineHeightWithSpacing());
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row)
                EngineLog::Guard([&] { drawRow(row); });
        }
        // Past the last row the cursor is at the end of the content, so this keeps the end in
        // view. Once the player has scrolled up, the position is left alone.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY())
            ImGui::SetScrollHereY(1);
    }
    ImGui::EndChild();
}

} // namespace Dravik::Engine::Gui
