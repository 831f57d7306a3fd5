/*
 * Blends the effects of the enabled volumes into a new list for each call. Volumes enter and leave
 * the shared enabledVolumes as they are enabled and disabled, and the set of forbidden classes
 * applies to all of them.
 */
#include "engine/render/post/PostVolume.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <unordered_set>

namespace Dravik::Engine {
namespace {

std::vector<PostVolume*> enabledVolumes;
std::unordered_set<std::type_index> forbiddenEffects;

std::type_index ClassOf(const PostEffect& effect) {
    return typeid(effect);
}

// The reference is to the effect itself, not to its slot, so it survives growth of the list.
PostEffect& EffectOfSameClass(std::vector<std::shared_ptr<PostEffect>>& effects, const PostEffect& model) {
    const auto found = std::ranges::find_if(effects, [&](const auto& e) { return ClassOf(*e) == ClassOf(model); });
    return found != effects.end() ? **found : *effects.emplace_back(model.CreateNeutral());
}

} // namespace

std::vector<std::shared_ptr<PostEffect>> PostVolume::ActiveEffects(LayerMask layers) {
    std::vector<PostVolume*> volumes = enabledVolumes;
    std::erase_if(volumes,
                  [&](PostVolume* volume) { return volume->Weight <= 0 || !layers.Contains(volume->Owner().Layer()); });
    // Volumes of equal priority keep the order in which they were enabled.
    std::ranges::stable_sort(volumes, {}, &PostVolume::Priority);

    std::vector<std::shared_ptr<PostEffect>> blended;
    for (const PostVolume* volume : volumes) {
        for (const auto& effect : volume->Effects) {
            // Blending goes into neutral copies, so the volumes' own effects stay unchanged. A
            // value of 10 at full weight, then 20 at weight 0.5, ends at 15.
            if (effect && !forbiddenEffects.contains(ClassOf(*effect)))
                EffectOfSameClass(blended, *effect).BlendTowards(*effect, Clamp01(volume->Weight));
        }
    }
    // Only the blended result decides, since a later volume may still change Enabled or a setting.
    std::erase_if(blended, [](const auto& effect) { return !effect->Enabled.Value() || !effect->HasEffect(); });
    std::ranges::stable_sort(blended, {}, [](const auto& effect) { return effect->Order(); });
    return blended;
}

void PostVolume::SetEffectAllowed(std::type_index effect, bool allowed) {
    if (allowed)
        forbiddenEffects.erase(effect);
    else
        forbiddenEffects.insert(effect);
}

void PostVolume::AllowAllEffects() {
    forbiddenEffects.clear();
}

void PostVolume::Describe(Schema& schema) {
    schema("Priority", Priority)("Weight", Weight)("Effects", Effects);
}

void PostVolume::OnEnabled() {
    enabledVolumes.push_back(this);
}

void PostVolume::OnDisabled() {
    std::erase(enabledVolumes, this);
}

} // namespace Dravik::Engine
