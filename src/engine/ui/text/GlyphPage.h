#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/mesh/ShelfPacker.h"
#include "engine/ui/text/Font.h"

#include <map>
#include <memory>

namespace Dravik::Engine {

class Texture;

/// A texture that collects characters at the very pixel size they are shown in. It also holds a white spot, so that
/// plain shapes and text share one draw.
class GlyphPage {
public:
    static constexpr int kSize = 1024;

    struct Entry {
        /// In pixels, relative to the pen on the baseline.
        Rect Area;
        Rect UV;
    };

    GlyphPage();

    /// The page to build on. A full one is replaced; its texture lives on for as long as something is drawn with it.
    static GlyphPage& Current();
    /// Lets go of the current page, before the graphics context does.
    static void Release();
    static Vec2 WhiteUV();

    const std::shared_ptr<Texture>& Picture() const { return _texture; }
    bool IsFull() const { return _isFull; }

    /// An empty area for a blank character, and for one that finds the page full.
    Entry Find(const GlyphKey& key);

private:
    std::shared_ptr<Texture> _texture;
    ShelfPacker _packer{kSize};
    std::map<GlyphKey, Entry> _entries;
    bool _isFull = false;
};

} // namespace Dravik::Engine
