#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/gl/GpuHandle.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat, Mirror };
ZQ_ENUM_NAMES(TextureFilter, Point, Bilinear, Trilinear);
ZQ_ENUM_NAMES(TextureWrap, Clamp, Repeat, Mirror);

/// A picture that shaders sample. Pixels are RGBA bytes, rows from the bottom up, so (0, 0) is the bottom left both in
/// pixels and in texture coordinates. They stay readable and reach the device at the first draw after a change.
class Texture : public Asset {
public:
    static constexpr int kBytesPerPixel = 4;

    /// Without `pixels` the texture is transparent black.
    Texture(int width, int height, std::vector<uint8_t> pixels = {});

    /// A 3D texture, its slices one after another.
    static std::shared_ptr<Texture> CreateVolume(int width, int height, int depth, std::vector<uint8_t> pixels);
    static std::shared_ptr<Texture> CreateSolid(Color color);
    /// Decodes a PNG or JPEG file's bytes; throws, naming `name`, when they are neither.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> file, std::string name);
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Depth() const { return _depth; }
    bool IsVolume() const { return _depth > 1; }

    TextureFilter Filter() const { return _filter; }
    TextureWrap Wrap() const { return _wrap; }
    /// Trilinear filtering also makes mipmaps.
    void SetSampling(TextureFilter filter, TextureWrap wrap);

    std::span<const uint8_t> Pixels() const { return _pixels; }
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Overwrites a rectangle, which must lie inside the texture, with tightly packed rows.
    void SetPixels(int x, int y, int width, int height, std::span<const uint8_t> pixels);
    void SetPixels(std::span<const uint8_t> pixels) { SetPixels(0, 0, _width, _height, pixels); }

    std::vector<uint8_t> EncodePng() const;
    /// Creates missing folders; throws when the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;

    /// Binds the texture to the active unit, uploading what changed. For the renderer and the immediate-mode GUI.
    uint32_t Bind() const;

protected:
    struct DeviceOnly {};
    Texture(int width, int height, DeviceOnly);

    /// Allocates the bound texture's storage.
    virtual void Allocate() const;
    void InvalidateMipmaps() const { _mipmapsStale = true; }

private:
    void UploadChangedRows() const;
    void MarkRowsChanged(int first, int count);

    int _width;
    int _height;
    int _depth = 1;
    std::vector<uint8_t> _pixels;
    TextureFilter _filter = TextureFilter::Bilinear;
    TextureWrap _wrap = TextureWrap::Clamp;

    mutable GpuHandle _handle;
    mutable int _firstChangedRow = 0;
    mutable int _changedRowsEnd = 0;
    mutable bool _samplingStale = true;
    mutable bool _mipmapsStale = true;
};

} // namespace Dravik::Engine
