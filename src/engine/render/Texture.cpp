/*
 * Keeps a picture as bytes in memory and as a device texture, and brings the two together in Bind.
 * Writes touch the bytes and note which rows changed; sampling changes just set a flag. Bind then
 * creates the texture or uploads those rows, and refreshes sampling and mipmaps where they are
 * stale. The device side is mutable, so const textures can be bound. Files are decoded and encoded
 * through stb, with the rows flipped on the way.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace Dravik::Engine {
namespace {

// Serves as a size and as an offset: ByteCount(width, row) is where that row begins. Widening
// before the multiplication matters, as 32768x32768 pixels take 4294967296 bytes, more than 32
// bits hold.
size_t ByteCount(int width, int rows) {
    return static_cast<size_t>(width) * static_cast<size_t>(rows) * Texture::kBytesPerPixel;
}

/// Image files store their rows from the top down.
std::vector<uint8_t> WithRowsFlipped(const uint8_t* pixels, int width, int height) {
    std::vector<uint8_t> flipped(ByteCount(width, height));
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels + ByteCount(width, row), ByteCount(width, 1), &flipped[ByteCount(width, height - 1 - row)]);
    return flipped;
}

void ApplySampling(GLenum target, TextureFilter filter, TextureWrap wrap) {
    // Magnification has no mipmap modes, so Trilinear magnifies linearly and differs from Bilinear
    // in the minifying filter alone.
    const GLint magnify = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : magnify);

    // Indexed by TextureWrap, so the order must stay that of its enumerators.
    constexpr std::array<GLint, 3> kWrapModes{GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(target, axis, kWrapModes.at(static_cast<size_t>(wrap)));
}

} // namespace

Texture::Texture(int width, int height, DeviceOnly) : _width(width), _height(height) {
    // The public constructor delegates here first, so negative sizes are turned away before
    // ByteCount sees them.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("A texture cannot be {}x{}", width, height));
}

Texture::Texture(int width, int height, std::vector<uint8_t> pixels) : Texture(width, height, DeviceOnly{}) {
    _pixels = std::move(pixels);
    if (_pixels.empty())
        _pixels.resize(ByteCount(width, height));
    if (_pixels.size() != ByteCount(width, height))
        throw std::invalid_argument(fmt::format("{} bytes do not fill a {}x{} texture", _pixels.size(), width, height));
}

std::shared_ptr<Texture> Texture::CreateVolume(int width, int height, int depth, std::vector<uint8_t> pixels) {
    // Built as one tall picture to reuse the size check: 4x4x4 is made as 4x16 and needs 256
    // bytes. The true height and depth are set afterwards, which is early enough because the
    // device texture is not made before Bind. A depth of one yields an ordinary 2D texture.
    auto texture = std::make_shared<Texture>(width, height * depth, std::move(pixels));
    texture->_height = height;
    texture->_depth = depth;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateSolid(Color color) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    texture->SetSampling(TextureFilter::Point, TextureWrap::Clamp);
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> file, std::string name) {
    int width = 0;
    int height = 0;
    // stb is asked for four channels, so grey and RGB files arrive as RGBA too. The deleter frees
    // its buffer even if building the texture throws.
    const std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr, kBytesPerPixel),
        stbi_image_free);
    if (!pixels)
        throw std::runtime_error(fmt::format("{}: not a readable image", name));

    auto texture = std::make_shared<Texture>(width, height, WithRowsFlipped(pixels.get(), width, height));
    texture->SetAssetName(std::move(name));
    return texture;
}

// One instance, made at the first call, is shared by all callers, so writing to it would change it
// for everyone.
const std::shared_ptr<Texture>& Texture::White() {
    static const auto texture = CreateSolid(Color::White);
    return texture;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static const auto texture = CreateSolid(Color::Black);
    return texture;
}

void Texture::SetSampling(TextureFilter filter, TextureWrap wrap) {
    _filter = filter;
    _wrap = wrap;
    _samplingStale = true;
}

Color Texture::PixelAt(int x, int y) const {
    // Coordinates outside are clamped to the edge: (-1, 9) in a 4x4 texture reads (0, 3). In a
    // volume this reads the first slice.
    const size_t at = ByteCount(_width, std::clamp(y, 0, _height - 1)) + ByteCount(std::clamp(x, 0, _width - 1), 1);
    // The checked access throws for device-only textures, which have no bytes. The other three
    // need no check, as the size is a multiple of four.
    return Color::FromBytes(_pixels.at(at), _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    const auto toByte = [](float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
    SetPixels(x, y, 1, 1, std::array{toByte(color.R), toByte(color.G), toByte(color.B), toByte(color.A)});
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const uint8_t> pixels) {
    // Comparing with `_width - x` avoids the overflow that `x + width` could have. At x = 3 in a
    // width of 4, one column still fits.
    const bool fits = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= _width - x && height <= _height - y;
    // Volumes are refused because UploadChangedRows handles 2D textures.
    if (!fits || _pixels.empty() || IsVolume() || pixels.size() != ByteCount(width, height))
        throw std::out_of_range(
            fmt::format("Cannot write {}x{} pixels at ({}, {}) of '{}'", width, height, x, y, AssetName()));

    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels.data() + ByteCount(width, row), ByteCount(width, 1),
                    _pixels.data() + ByteCount(_width, y + row) + ByteCount(x, 1));
    }
    MarkRowsChanged(y, height);
}

void Texture::MarkRowsChanged(int first, int count) {
    // The range is half open, and empty when the end does not exceed the start. An empty range
    // takes `first` as it is, since the minimum with the resting 0 would upload from the bottom
    // row. Changing row 2 and then rows 6 and 7 gives 2 to 8, with the untouched rows between sent
    // as well.
    _firstChangedRow = _changedRowsEnd > _firstChangedRow ? std::min(_firstChangedRow, first) : first;
    _changedRowsEnd = std::max(_changedRowsEnd, first + count);
}

std::vector<uint8_t> Texture::EncodePng() const {
    if (_pixels.empty())
        throw std::logic_error(fmt::format("The pixels of '{}' are not readable", AssetName()));

    std::vector<uint8_t> file;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through `context`. It appends, as the output may come in pieces.
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    const auto rows = WithRowsFlipped(_pixels.data(), _width, _height);
    stbi_write_png_to_func(append, &file, _width, _height, kBytesPerPixel, rows.data(), 0);
    return file;
}

void Texture::SavePng(const std::filesystem::path& path) const {
    // Encoding comes first, so a texture without readable pixels throws before any folder or file
    // is made.
    const auto png = EncodePng();
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // along with the flush of buffered bytes.
    if (!file.flush())
        throw std::runtime_error(fmt::format("Cannot write {}", path.string()));
}

uint32_t Texture::Bind() const {
    const GLenum target = IsVolume() ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    const bool isNew = !_handle;
    if (isNew)
        _handle.Create(GpuHandle::Kind::Texture);
    glBindTexture(target, _handle.Name());

    if (isNew) {
        Allocate();
        // A new device texture has default sampling and no mipmaps, whatever was applied to an
        // earlier one.
        _samplingStale = _mipmapsStale = true;
    } else if (_changedRowsEnd > _firstChangedRow) {
        UploadChangedRows();
    }
    // Also right after Allocate, which has uploaded the full picture, pending rows included.
    _firstChangedRow = _changedRowsEnd = 0;

    if (std::exchange(_samplingStale, false))
        ApplySampling(target, _filter, _wrap);
    // The filter is tested first so that the flag survives while the filter is not Trilinear.
    // Switching to Trilinear later then still builds the mipmaps.
    if (_filter == TextureFilter::Trilinear && std::exchange(_mipmapsStale, false))
        glGenerateMipmap(target);
    return _handle.Name();
}

void Texture::Allocate() const {
    if (IsVolume())
        glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, _width, _height, _depth, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
}

void Texture::UploadChangedRows() const {
    // Whole rows are sent even for a narrow change, because they lie contiguously in `_pixels` and
    // fit one call without a stride.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstChangedRow, _width, _changedRowsEnd - _firstChangedRow, GL_RGBA,
                    GL_UNSIGNED_BYTE, &_pixels[ByteCount(_width, _firstChangedRow)]);
    _mipmapsStale = true;
}

} // namespace Dravik::Engine
