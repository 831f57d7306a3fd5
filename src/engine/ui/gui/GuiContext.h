#pragma once

#include "engine/ui/canvas/DrawList.h"
#include "engine/ui/gui/Gui.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct ImGuiContext;

namespace Dravik::Engine {

/// Runs Dear ImGui behind the calls of Gui.h. A frame in which nobody makes one costs nothing.
class GuiContext {
public:
    static constexpr float kFontSize = 20;

    static GuiContext& Get();
    static void Shutdown();
    ~GuiContext();

    /// Once per frame, before the canvases hear the devices.
    void ReadDevices() { _hasFreshInput = true; }
    bool WantsPointer() const;
    bool WantsKeyboard() const { return _wantsKeyboard; }
    /// Calls the components' DrawGui.
    void RunPass();
    void Draw(Painter& painter);

    /// The loose labels of the last pass.
    std::vector<std::string> Labels() const;

    /// For Gui.cpp.
    void BeginFrame();
    void NoteCharacters(std::string_view text);
    void AddLabel(const Rect& area, std::string_view text, const Gui::Style& style);
    void AddPicture(const Rect& area, std::shared_ptr<Texture> texture, const Color& tint);

private:
    struct Label {
        Rect Area;
        std::string Value;
        Gui::Style Look;
    };

    struct Picture {
        Rect Area;
        std::shared_ptr<Texture> Image;
        Color Tint;
    };

    void CreateContext();
    void BuildFont();
    void SetWantsKeyboard(bool wants);
    void BatchLabel(const Label& label);
    void BatchWindows();

    ImGuiContext* _context = nullptr;
    std::shared_ptr<Texture> _fontTexture;
    std::set<char32_t> _characters;
    bool _isFontStale = true;
    /// Stays set until the next pass, for drawing.
    bool _hasFrame = false;
    bool _wantsKeyboard = false;
    bool _hasFreshInput = false;
    std::vector<Label> _labels;
    std::vector<Picture> _pictures;
    DrawList _drawList;
};

} // namespace Dravik::Engine
