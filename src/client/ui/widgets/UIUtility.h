#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Dravik::Engine {
class Renderer;
}

namespace Dravik::ZQ::UI {

/// What the HUD widgets and the screens share.
namespace UIUtility {

/// Sets the text of the id when it has one; otherwise the widget keeps what it shows.
void SetLocalizeText(Engine::Text* text, int32_t localizeID);
void SetLocalizeText(Engine::Text* text, int32_t localizeID, std::initializer_list<std::string> parameters);
/// Logic frames to seconds, at 20 a second.
float Frame2Sce(int32_t target);
/// Frame units to seconds, at 60 a second.
float FrameUnit2Sce(int32_t target);
/// The canvas on the object itself or on its nearest ancestor that has one; null without.
Engine::Canvas* GetOwnCanvas(Engine::SceneObject& object);
/// Adds the channels (`Engine::Canvas::ShaderChannel` bits) to those that the object's own canvas already asks for;
/// nothing without a canvas.
void AddCanvasShaderChannel(Engine::SceneObject& object, uint32_t channels);
/// Draws a model, with all its children, only where the mask renderer has written the stencil reference of its
/// material: a model shown in a window is cut to the window's shape. Nothing without a mask, its material or a model.
void MaskModel(const Engine::Renderer* mask, Engine::SceneObject* model);

} // namespace UIUtility

} // namespace Dravik::ZQ::UI
