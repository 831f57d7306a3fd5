/*
 * Parses a glTF asset from memory into the tinygltf model that GltfFile derives from, then hands
 * out its binary data as plain numbers. The constructor does all the parsing; the files it refers
 * to are looked up through Resources, and images stay encoded. Reads then go from an accessor to
 * its buffer view to its buffer, with each index and byte range checked on the way. ReadVectors
 * builds on ReadNumbers, which builds on BytesOfView. Whatever is out of range or unsupported
 * throws a std::runtime_error, so callers get complete data or none.
 */
#include "engine/render/model/GltfFile.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

namespace Dravik::Engine {
namespace {

// Works on the text alone, without touching the disk: "models/../textures/a.png" becomes
// "textures/a.png", with forward slashes on any platform.
std::string Normalize(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

// The lambdas capture nothing and keep no state, so the callbacks may outlive this function.
// Members that are not set here stay empty through the value initialisation.
tinygltf::FsCallbacks ContentCallbacks() {
    tinygltf::FsCallbacks callbacks{};
    callbacks.FileExists = [](const std::string& path, void*) { return Resources::FileExists(Normalize(path)); };
    callbacks.ExpandFilePath = [](const std::string& path, void*) { return path; };
    callbacks.ReadWholeFile = [](std::vector<unsigned char>* out, std::string*, const std::string& path, void*) {
        const std::string bytes = Resources::ReadFile(Normalize(path));
        out->assign(bytes.begin(), bytes.end());
        return true;
    };
    return callbacks;
}

/// Leaves an image encoded, for Texture to decode if a material uses it.
bool KeepImageFile(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                   int size, void*) {
    // The bytes are copied because the pointer belongs to the parser. Texture::Decode later gets
    // this same vector, so it holds a whole encoded image and no pixels.
    image->image.assign(bytes, bytes + size);
    return true;
}

// Copies through memcpy because the bytes need not be aligned for T. A normalised value is divided
// by the type's maximum: 51 of 255 gives 0.2. For int8_t, -128 / 127 falls just below -1, hence
// the lower bound.
template <class T>
double ReadComponent(const uint8_t* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof(value));
    return normalized ? std::max(static_cast<double>(value) / std::numeric_limits<T>::max(), -1.0) : value;
}

double ReadComponent(const tinygltf::Accessor& accessor, const uint8_t* bytes) {
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadComponent<int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadComponent<uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadComponent<int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadComponent<uint16_t>(bytes, accessor.normalized);
    // 32-bit integers are taken as they are, even if flagged as normalised. A double holds each of
    // them exactly, which vertex indices depend on.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadComponent<uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadComponent<float>(bytes, false);
    default: throw std::runtime_error(fmt::format("unknown component type {}", accessor.componentType));
    }
}

// tinygltf reports an unknown type as a negative count. Raising it to 1 keeps the size from
// wrapping in the cast and the divisions by it valid.
size_t ComponentCount(const tinygltf::Accessor& accessor) {
    return static_cast<size_t>(std::max(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)), 1));
}

} // namespace

GltfFile::GltfFile(const AssetFile& file) {
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(ContentCallbacks());
    parser.SetImageLoader(KeepImageFile, nullptr);

    const std::string folder = std::filesystem::path(file.Path).parent_path().generic_string();
    const auto size = static_cast<unsigned>(file.Bytes.size());
    std::string error;
    std::string warning;
    // The format is chosen by the leading bytes and not by the extension. Both calls fill this
    // object itself, and take the folder as the base for relative references.
    const bool isParsed =
        file.Bytes.starts_with("glTF")
            ? parser.LoadBinaryFromMemory(this, &error, &warning, reinterpret_cast<const uint8_t*>(file.Bytes.data()),
                                          size, folder)
            : parser.LoadASCIIFromString(this, &error, &warning, file.Bytes.data(), size, folder);
    if (!isParsed)
        throw std::runtime_error(error.empty() ? "not a glTF file" : error.substr(0, error.find_last_not_of('\n') + 1));
}

// Checks the whole range once, before the loop, so that the loop can index without further checks.
// The result has count * components entries, without the gaps of an interleaved view.
std::vector<double> GltfFile::ReadNumbers(int index) const {
    const tinygltf::Accessor& accessor = At(accessors, index, "accessors");
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (accessor.sparse.isSparse || componentSize <= 0)
        throw std::runtime_error(fmt::format("accessors[{}] is of a kind that is not supported", index));

    const std::span<const uint8_t> bytes = BytesOfView(accessor.bufferView);
    const size_t components = ComponentCount(accessor);
    const size_t elementSize = components * static_cast<size_t>(componentSize);
    // A stride of 0 means tightly packed, so the element size replaces it.
    const size_t stride = std::max(At(bufferViews, accessor.bufferView, "bufferViews").byteStride, elementSize);
    // Yields 0 if the offset lies past the end, where a plain subtraction would wrap.
    const size_t room = bytes.size() - std::min(accessor.byteOffset, bytes.size());
    // The last element needs no padding after it. With 28 bytes of room, elements of 12 and a
    // stride of 16, (28 - 12) / 16 + 1 allows 2 elements. Dividing instead of multiplying the
    // count keeps a huge count from overflowing.
    if (accessor.count > (room < elementSize ? 0 : (room - elementSize) / stride + 1))
        throw std::runtime_error(fmt::format("accessors[{}] reaches past its buffer view", index));

    std::vector<double> numbers;
    numbers.reserve(accessor.count * components);
    for (size_t element = 0; element < accessor.count; ++element) {
        const uint8_t* first = &bytes[accessor.byteOffset + element * stride];
        for (size_t component = 0; component < components; ++component)
            numbers.push_back(ReadComponent(accessor, first + component * static_cast<size_t>(componentSize)));
    }
    return numbers;
}

std::vector<Vec4> GltfFile::ReadVectors(int index, const Vec4& fill) const {
    const std::vector<double> numbers = ReadNumbers(index);
    const size_t components = ComponentCount(At(accessors, index, "accessors"));
    if (components > 4)
        throw std::runtime_error(fmt::format("accessors[{}] holds no vectors", index));

    // Components that the file lacks keep the value of `fill`: a colour of three components read
    // with a fill of 1 gets an alpha of 1.
    std::vector<Vec4> vectors(numbers.size() / components, fill);
    for (size_t i = 0; i < numbers.size(); ++i)
        vectors[i / components][static_cast<int>(i % components)] = static_cast<float>(numbers[i]);
    return vectors;
}

// The span owns nothing and is valid only as long as this file's buffers are.
std::span<const uint8_t> GltfFile::BytesOfView(int index) const {
    const tinygltf::BufferView& view = At(bufferViews, index, "bufferViews");
    const std::vector<unsigned char>& data = At(buffers, view.buffer, "buffers").data;
    // The offset is compared first, so the subtraction cannot wrap; adding offset and length
    // could.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        throw std::runtime_error(fmt::format("bufferViews[{}] reaches past its buffer", index));
    return std::span(data).subspan(view.byteOffset, view.byteLength);
}

} // namespace Dravik::Engine
