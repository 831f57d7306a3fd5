#pragma once

#include "engine/math/Vector.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

struct AssetFile;

/// A parsed glTF file with checked access to its lists and its binary data. Private to the model loader.
class GltfFile : public tinygltf::Model {
public:
    /// Files that it refers to are read from the content.
    explicit GltfFile(const AssetFile& file);

    template <class T>
    static const T& At(const std::vector<T>& list, int index, std::string_view listName) {
        if (index < 0 || index >= std::ssize(list))
            throw std::runtime_error(fmt::format("there is no {}[{}]", listName, index));
        return list[static_cast<size_t>(index)];
    }

    /// An accessor's values, component after component, with normalised integers scaled to 0..1.
    std::vector<double> ReadNumbers(int accessor) const;
    /// Elements of up to four components; `fill` supplies the others.
    std::vector<Vec4> ReadVectors(int accessor, const Vec4& fill = Vec4(0)) const;

private:
    std::span<const uint8_t> BytesOfView(int view) const;
};

} // namespace Dravik::Engine
