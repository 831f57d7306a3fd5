#pragma once

namespace Dravik::Engine {

class TypeRegistry;

/// Registers the canvas, its widgets, sprites and the log viewer.
void RegisterUI(TypeRegistry& types);

/// Hooks pointer events, layout, the immediate-mode GUI and the drawing of canvases into the frame loop.
void StartUI();

/// Whether the keyboard is writing into a text field, so that keys should not act as commands.
bool IsTypingInUI();

} // namespace Dravik::Engine
