#pragma once

#include "engine/ui/canvas/Widget.h"

#include <optional>

namespace Dravik::Engine {

/// Keeps a rectangle whose parent covers the screen clear of notches and rounded corners.
class SafeArea : public Widget {
public:
    void Describe(Schema& schema) override;

protected:
    /// In screen pixels.
    static Rect DeviceSafeArea();
    /// Fits the rectangle into an area of the screen, along the axes that conform.
    virtual void Apply(const Rect& area);

    bool _conformX = true;
    bool _conformY = true;

private:
    void OnEnabled() override { Follow(); }
    void Update() override { Follow(); }
    void Follow();

    std::optional<Rect> _appliedArea;
    Vec2 _appliedScreen{0, 0};
};

} // namespace Dravik::Engine
