#pragma once

#include <string>
#include <vector>

namespace Dravik::Engine {

class Schema;

struct QualityLevel {
    std::string Name;
    /// Whether a light that casts shadows may do so.
    bool Shadows = false;
    float ShadowDistance = 40;
    int ShadowResolution = 1024;
    /// Above one, detailed levels last further.
    float LodBias = 1;
    bool SoftParticles = false;
    /// Samples per pixel of the cameras that draw the scene to the screen; 0 or 1 leaves edges unsmoothed. The device
    /// may take fewer.
    int AntiAliasing = 0;

    void Describe(Schema& schema);
};

/// The graphics quality in force. The levels are listed in content/config/QualityLevels.json, the lowest first.
namespace Quality {

/// Colours are blended as they are displayed, never converted.
inline constexpr bool kIsLinearColorSpace = false;

/// Reads the levels from the content, or makes do with a single one, and selects the highest.
void Reset();

const std::vector<QualityLevel>& Levels();
int Level();
/// Clamps the index, and replaces Current with that level.
void SetLevel(int index);
/// A copy of the selected level, which may be adjusted.
QualityLevel& Current();

/// Cameras that draw to the screen do so at this fraction of its width and height; the UI stays sharp. It is the
/// product of the two factors below.
float RenderScale();
/// The scene's own reduction, on top of the screen's.
void SetRenderScale(float scale);
/// The share of the window's size that the screen stands for, as a lower display resolution would.
float ScreenScale();
void SetScreenScale(float scale);

} // namespace Quality
} // namespace Dravik::Engine
