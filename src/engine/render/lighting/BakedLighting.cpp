/*
 * Holds the lightmaps and light probes in force and works out, for one renderer at a time, which
 * shader values they lead to. SceneLighting hands its data to the shared state and writes lightmap
 * indices into its receivers' renderers; Fill later reads both. KeywordsOf then looks only at what
 * Fill has set. Reflection probes take another path: they register themselves while enabled, and
 * Fill searches them by the renderer's centre.
 */
#include "engine/render/lighting/BakedLighting.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/PropertyBlock.h"

#include <algorithm>
#include <array>

namespace Dravik::Engine {
namespace {

/// Enough to blend smoothly between neighbours without a tetrahedral mesh.
constexpr size_t kBlendedProbes = 4;

const PropertyId kLightmap("_Lightmap");
const PropertyId kLightmapDir("_LightmapDir");
/// The tiling that the shaders declare beside the lightmap's sampler.
const PropertyId kLightmapST = kLightmap.Tiling();
// This and kReflectionTex also serve as marks: KeywordsOf takes their presence as the sign that a
// lightmap or reflection applies, so they must stay unset otherwise.
const PropertyId kLightmapParams("_LightmapParams");
const PropertyId kProbeAmbient("_ProbeAmbient");
const PropertyId kProbeX("_ProbeX");
const PropertyId kProbeY("_ProbeY");
const PropertyId kProbeZ("_ProbeZ");
const PropertyId kReflectionTex("_ReflectionTex");
const PropertyId kReflectionIntensity("_ReflectionIntensity");

// MaskedColors runs parallel to Lightmaps, with null for a map that has no usable mask.
// SetLightmaps fills both together, since Fill uses one index for the two.
struct State {
    std::vector<LightmapData> Lightmaps;
    /// For each lightmap with a shadow mask, its colour with the mask's red in alpha, so that a pixel reads both at
    /// once.
    std::vector<std::shared_ptr<Texture>> MaskedColors;
    LightmapsMode Mode = LightmapsMode::NonDirectional;
    std::shared_ptr<LightProbes> Probes;
};

State& Current() {
    static State state;
    return state;
}

std::vector<ReflectionProbe*> enabledProbes;
std::vector<SceneLighting*> enabledLightings;

Vec4 Opaque(Color color) {
    return {color.R, color.G, color.B, 1};
}

/// A mask of another size lends each colour texel its nearest texel.
std::shared_ptr<Texture> MaskedColor(const LightmapData& map) {
    // Null tells Fill to fall back to the plain colour and to report the map as unmasked.
    if (!map.Color || !map.ShadowMask)
        return nullptr;
    const Texture& color = *map.Color;
    const Texture& mask = *map.ShadowMask;
    // Works on a copy, because the colour texture may be shared and its alpha is about to be
    // overwritten.
    std::vector<uint8_t> pixels(color.Pixels().begin(), color.Pixels().end());
    if (pixels.empty() || mask.Pixels().empty())
        return nullptr;
    for (int y = 0; y < color.Height(); ++y) {
        // Integer division rounds down, so the row stays inside the mask: with a mask 4 high and a
        // colour map 8 high, row 5 reads mask row 5 * 4 / 8 = 2.
        const int maskY = y * mask.Height() / color.Height();
        for (int x = 0; x < color.Width(); ++x) {
            const int maskX = x * mask.Width() / color.Width();
            const auto from = static_cast<size_t>(maskY * mask.Width() + maskX) * Texture::kBytesPerPixel;
            pixels[static_cast<size_t>(y * color.Width() + x) * Texture::kBytesPerPixel + 3] = mask.Pixels()[from];
        }
    }
    auto masked = std::make_shared<Texture>(color.Width(), color.Height(), std::move(pixels));
    masked->SetSampling(color.Filter(), color.Wrap());
    masked->SetAssetName(color.AssetName());
    return masked;
}

} // namespace

void LightmapData::Describe(Schema& schema) {
    schema("Color", Color)("Directional", Directional)("ShadowMask", ShadowMask);
}

void LightProbe::Describe(Schema& schema) {
    schema("Position", Position)("Ambient", Ambient)("AlongX", AlongX)("AlongY", AlongY)("AlongZ", AlongZ);
}

void LightProbes::Describe(Schema& schema) {
    schema("Probes", Probes);
}

// Collects up to four nearest probes by insertion into a small sorted array, then averages their
// colours. Within 0.0001 units of a probe that probe is returned whole, its own position included;
// otherwise the result carries the position asked for.
LightProbe LightProbes::Sample(const Vec3& position) const {
    LightProbe blended{.Position = position};
    if (Probes.empty())
        return blended;
    // Every drawn frame asks this for each renderer that probes light, so the nearest are kept without allocating.
    std::array<std::pair<float, const LightProbe*>, kBlendedProbes> nearest{};
    size_t count = 0;
    for (const LightProbe& probe : Probes) {
        const Vec3 offset = probe.Position - position;
        const float distance = glm::dot(offset, offset);
        // The array is sorted by squared distance, so its last entry is the farthest; once full,
        // anything not nearer than that can't get in. On a tie the earlier probe stays.
        if (count == kBlendedProbes && distance >= nearest.back().first)
            continue;
        // A full array starts from its last slot, which drops the farthest probe. With 1, 4, 9, 16
        // held and 5 arriving, 9 moves over 16 and 5 takes the third slot.
        size_t at = count < kBlendedProbes ? count++ : kBlendedProbes - 1;
        for (; at > 0 && nearest[at - 1].first > distance; --at)
            nearest[at] = nearest[at - 1];
        nearest[at] = {distance, &probe};
    }
    // Standing on a probe takes it alone, rather than dividing by zero.
    if (nearest.front().first < 1e-8f)
        return *nearest.front().second;
    // Dividing by the total makes the weights add up to one. Squared distances 1 and 4 give 1 and
    // 0.25, so the weights are 0.8 and 0.2.
    float total = 0;
    for (size_t i = 0; i < count; ++i)
        total += 1 / nearest[i].first;
    const auto add = [](Color& sum, Color value, float weight) {
        sum.R += value.R * weight;
        sum.G += value.G * weight;
        sum.B += value.B * weight;
    };
    for (size_t i = 0; i < count; ++i) {
        const float weight = 1 / nearest[i].first / total;
        const LightProbe& probe = *nearest[i].second;
        add(blended.Ambient, probe.Ambient, weight);
        add(blended.AlongX, probe.AlongX, weight);
        add(blended.AlongY, probe.AlongY, weight);
        add(blended.AlongZ, probe.AlongZ, weight);
    }
    return blended;
}

// Only the owner's position counts; the box ignores its rotation and scale.
Bounds ReflectionProbe::Volume() const {
    return Bounds::FromCenterSize(Owner().Position(), Size);
}

// Probes without a picture are passed over, so they can't hide a less important one that has it.
// With equal importance and volume the one enabled first stays, as both comparisons are strict.
ReflectionProbe* ReflectionProbe::For(const Vec3& point) {
    ReflectionProbe* best = nullptr;
    float bestVolume = 0;
    for (ReflectionProbe* probe : enabledProbes) {
        if (!probe->Surroundings || !probe->Volume().Contains(point))
            continue;
        const float volume = probe->Size.x * probe->Size.y * probe->Size.z;
        if (!best || probe->Importance > best->Importance ||
            (probe->Importance == best->Importance && volume < bestVolume)) {
            best = probe;
            bestVolume = volume;
        }
    }
    return best;
}

void ReflectionProbe::Describe(Schema& schema) {
    schema("Surroundings", Surroundings)("Intensity", Intensity)("Size", Size)("Importance", Importance);
}

void ReflectionProbe::OnEnabled() {
    enabledProbes.push_back(this);
}

void ReflectionProbe::OnDisabled() {
    std::erase(enabledProbes, this);
}

namespace BakedLighting {

const std::vector<LightmapData>& Lightmaps() {
    return Current().Lightmaps;
}

// Combines colours and masks here, once, rather than at each draw. An entry is added even when it
// is null, which keeps the indices of the two lists aligned. Changing a mask's pixels afterwards
// has no effect until the lightmaps are set again.
void SetLightmaps(std::vector<LightmapData> lightmaps) {
    State& state = Current();
    state.Lightmaps = std::move(lightmaps);
    state.MaskedColors.clear();
    for (const LightmapData& map : state.Lightmaps)
        state.MaskedColors.push_back(MaskedColor(map));
}

LightmapsMode Mode() {
    return Current().Mode;
}

void SetMode(LightmapsMode mode) {
    Current().Mode = mode;
}

const std::shared_ptr<LightProbes>& Probes() {
    return Current().Probes;
}

void SetProbes(std::shared_ptr<LightProbes> probes) {
    Current().Probes = std::move(probes);
}

void Reset() {
    Current() = {};
}

std::array<std::string_view, 2> KeywordsOf(const PropertyBlock& values) {
    return {values.HasProperty(kLightmapParams) ? kLightmapKeyword : std::string_view(),
            values.HasProperty(kReflectionTex) ? kReflectionKeyword : std::string_view()};
}

// Starts from an empty block, so nothing from an earlier fill lingers and falsely switches on a
// keyword. The index may be negative or past the end, which means no lightmap.
void Fill(const Renderer& renderer, PropertyBlock& values) {
    values.Clear();
    const State& state = Current();
    const bool hasLightmap = renderer.LightmapIndex >= 0 && renderer.LightmapIndex < std::ssize(state.Lightmaps);
    if (hasLightmap) {
        const auto index = static_cast<size_t>(renderer.LightmapIndex);
        const LightmapData& map = state.Lightmaps[index];
        if (map.Color) {
            const bool directional = state.Mode == LightmapsMode::CombinedDirectional && map.Directional;
            const std::shared_ptr<Texture>& masked = state.MaskedColors[index];
            values.SetTexture(kLightmap, masked ? masked : map.Color);
            values.SetVector(kLightmapST, renderer.LightmapScaleOffset);
            if (directional)
                values.SetTexture(kLightmapDir, map.Directional);
            values.SetVector(kLightmapParams, Vec4(1, renderer.LightmapFromWorld ? 1.0f : 0.0f,
                                                   directional ? 1.0f : 0.0f, masked ? 1.0f : 0.0f));
        }
    }
    // Baked light comes from one source only: an index within the list rules out probes, even if
    // that entry has no colour texture.
    if (renderer.UsesLightProbes && !hasLightmap && state.Probes && !state.Probes->Probes.empty()) {
        const LightProbe probe = state.Probes->Sample(renderer.WorldBounds().Center);
        values.SetVector(kProbeAmbient, Opaque(probe.Ambient));
        values.SetVector(kProbeX, Opaque(probe.AlongX));
        values.SetVector(kProbeY, Opaque(probe.AlongY));
        values.SetVector(kProbeZ, Opaque(probe.AlongZ));
    }
    // Reflections are independent of the choice above, so lightmapped renderers get them too.
    // Leaving early saves computing the bounds and searching.
    if (!renderer.UsesReflectionProbes || enabledProbes.empty())
        return;
    if (const ReflectionProbe* probe = ReflectionProbe::For(renderer.WorldBounds().Center)) {
        values.SetTexture(kReflectionTex, probe->Surroundings);
        values.SetFloat(kReflectionIntensity, probe->Intensity);
    }
}

} // namespace BakedLighting

void LightmapReceiver::Describe(Schema& schema) {
    schema("Root", Root)("LightmapIndex", LightmapIndex)("ScaleOffset", ScaleOffset)("FromWorld", FromWorld);
}

void SceneLighting::Describe(Schema& schema) {
    schema("Lightmaps", Lightmaps)("Mode", Mode)("Probes", Probes)("Receivers", Receivers);
}

// Awake has put the data in force without listing it; only listed components can take over again
// later, so the entry is made here, at most once.
void SceneLighting::OnEnabled() {
    if (std::ranges::find(enabledLightings, this) == enabledLightings.end())
        enabledLightings.push_back(this);
    PutInForce();
}

// Receivers are applied in order, so where two roots overlap the later one decides. Inactive
// renderers are included because nothing here assigns their index when they are activated later.
void SceneLighting::PutInForce() {
    BakedLighting::SetLightmaps(Lightmaps);
    BakedLighting::SetMode(Mode);
    BakedLighting::SetProbes(Probes);
    for (const LightmapReceiver& receiver : Receivers) {
        if (!receiver.Root)
            continue;
        for (Renderer* renderer : receiver.Root->FindAllInChildren<Renderer>(Inactive::Include)) {
            renderer->LightmapIndex = receiver.LightmapIndex;
            renderer->LightmapScaleOffset = receiver.ScaleOffset;
            renderer->LightmapFromWorld = receiver.FromWorld;
        }
    }
}

void SceneLighting::OnDisabled() {
    // Must be settled before the erase, after which the last entry would be a different component.
    // Disabling one that is not in force leaves the shared state untouched.
    const bool wasInForce = !enabledLightings.empty() && enabledLightings.back() == this;
    std::erase(enabledLightings, this);
    if (!wasInForce)
        return;
    BakedLighting::Reset();
    // The one enabled before takes over again, as it was.
    if (!enabledLightings.empty()) {
        SceneLighting* previous = enabledLightings.back();
        BakedLighting::SetLightmaps(previous->Lightmaps);
        BakedLighting::SetMode(previous->Mode);
        BakedLighting::SetProbes(previous->Probes);
    }
}

} // namespace Dravik::Engine
