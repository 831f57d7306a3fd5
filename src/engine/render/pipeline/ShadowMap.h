#pragma once

#include <string_view>

namespace Dravik::Engine {

class Camera;
class Light;
class Painter;

/// The shadows of a camera's light. Shaders get them as "_ShadowMap" and "_WorldToShadow", under the keyword SHADOWS.
namespace ShadowMap {

/// The keyword under which a shader takes the shadows.
inline constexpr std::string_view kKeyword = "SHADOWS";

/// Draws the opaque casters within the shadow distance, as the light sees them; or switches shadows off, if there is no
/// light that may cast any. Leaves the painter on another target.
void Prepare(Painter& painter, const Camera& camera, const Light* light);
void SwitchOff();

} // namespace ShadowMap
} // namespace Dravik::Engine
