#pragma once

#include "client/host/ClientNames.h"

namespace Dravik::Engine {
class Material;
}

namespace Dravik::ZQ {

/// Switches a material of the game's shaders between blended and opaque or cut-out drawing: blend factors, switches,
/// the "RenderType" tag and the queue together. Only for materials that have "_UseAlphaBlend".
namespace MatShareUtility {

inline constexpr int _blendMode_SrcAlpha = 5;
inline constexpr int _blendMode_OneMinusSrcAlpha = 10;
inline constexpr int _blendMode_One = 1;
inline constexpr int _blendMode_Zero = 0;
inline constexpr int _renderQueue_Transparent = 3000;
inline constexpr int _renderQueue_AlphaTest = 2450;

void SetAlphaBlend(Engine::Material& myMat, int myCustomQueueOn);
void SetOpaque(Engine::Material& myMat, int myCustomQueueOn, int myAlphaTestOn, bool myWindOn);
/// Reads the material's own queue and alpha-test switches.
void SetGameAlphaBlend(Engine::Material& myMat, bool myOn);

} // namespace MatShareUtility

} // namespace Dravik::ZQ
