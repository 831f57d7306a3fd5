#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Dravik::Testing {

/// How bright a character's face is drawn in a model view over a pale stage: the model is what differs from the stage,
/// its head the upper third of it, and the face with the lit hair the brighter quarter of the head, away from the
/// outline. Rows count up from the bottom of the picture, as the rectangle's do. Nothing when no model stands there.
inline std::optional<float> FaceBrightness(const Engine::Texture& picture, const Engine::Rect& view) {
    const auto luminance = [](Engine::Color c) { return 0.2126f * c.R + 0.7152f * c.G + 0.0722f * c.B; };
    const auto isModel = [&](Engine::Color c) { return luminance(c) < 0.78f || std::abs(c.R - c.B) > 0.25f; };
    const int left = static_cast<int>(view.Min().x), right = static_cast<int>(view.Max().x);
    int low = -1, high = -1;
    for (int y = static_cast<int>(view.Min().y); y < static_cast<int>(view.Max().y); ++y) {
        for (int x = left; x < right; ++x) {
            if (isModel(picture.PixelAt(x, y))) {
                low = low < 0 ? y : low;
                high = y;
                break;
            }
        }
    }
    if (low < 0 || high - low < 30)
        return std::nullopt;
    std::vector<float> head;
    for (int y = high - (high - low) / 3; y <= high; ++y) {
        for (int x = left; x < right; ++x) {
            if (const Engine::Color c = picture.PixelAt(x, y); isModel(c))
                head.push_back(luminance(c));
        }
    }
    std::sort(head.begin(), head.end());
    return head[head.size() * 3 / 4];
}

/// A face lit from the front by a white light over a fair ambient, as the party room shows it, comes out a little over
/// this; one in the shade, turned from the light, is grey-brown and well under it.
inline constexpr float kLitFace = 0.5f;

} // namespace Dravik::Testing
