/*
 * Keeps the list of enabled renderers and the material slots of each one. OnEnabled and OnDisabled
 * maintain the list, and each renderer remembers its own index there, so leaving needs no search.
 * Materials are shared until OwnMaterial puts a clone in the slot, which later calls recognise
 * through _copies.
 */
#include "engine/render/renderers/Renderer.h"

#include "engine/assets/Schema.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

std::vector<Renderer*> enabledRenderers;

} // namespace

int Geometry::SubMeshFor(int materialSlot) const {
    // With three sub-meshes, slot 1 gives 1 and slot 5 gives 2. Shape must not be null here.
    return std::min(materialSlot, Shape->SubMeshCount() - 1);
}

const std::vector<Renderer*>& Renderer::All() {
    return enabledRenderers;
}

std::shared_ptr<Material> Renderer::SharedMaterial(int slot) const {
    return slot >= 0 && slot < std::ssize(_materials) ? _materials[static_cast<size_t>(slot)] : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot >= std::ssize(_materials))
        _materials.resize(static_cast<size_t>(slot) + 1);
    // A negative slot gets past the resize above, turns into a huge index and makes at() throw.
    _materials.at(static_cast<size_t>(slot)) = std::move(material);
}

std::shared_ptr<Material> Renderer::OwnMaterial(int slot) {
    const auto material = SharedMaterial(slot);
    // An empty slot stays empty, and a copy made earlier is returned as it is, whichever slot it
    // now sits in.
    if (!material || std::ranges::any_of(_copies, [&](const auto& copy) { return copy.lock() == material; }))
        return material;

    const auto copy = material->Clone();
    std::erase_if(_copies, [](const auto& old) { return old.expired(); });
    _copies.push_back(copy);
    SetSharedMaterial(copy, slot);
    return copy;
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    for (int slot = 0; slot < std::ssize(_materials); ++slot)
        OwnMaterial(slot);
    return _materials;
}

bool Renderer::IsVisible() const {
    return IsActiveAndEnabled() && _lastSeenFrame == RenderSystem::DrawnFrameCount();
}

void Renderer::Describe(Schema& schema) {
    schema("Material", _materials)("Overrides", Overrides)("CastsShadows", CastsShadows);
    schema("ReceivesShadows", ReceivesShadows);
    schema("SortingLayer", SortingLayer)("SortingOrder", SortingOrder);
    schema("LightmapIndex", LightmapIndex)("LightmapScaleOffset", LightmapScaleOffset);
    schema("LightmapFromWorld", LightmapFromWorld)("UsesLightProbes", UsesLightProbes);
    schema("UsesReflectionProbes", UsesReflectionProbes);
}

void Renderer::OnEnabled() {
    _listIndex = enabledRenderers.size();
    enabledRenderers.push_back(this);
}

void Renderer::OnDisabled() {
    // The last renderer moves into the gap and takes over its index, so the order changes. If this
    // one is the last, both assignments change nothing and the pop removes it.
    enabledRenderers.back()->_listIndex = _listIndex;
    enabledRenderers[_listIndex] = enabledRenderers.back();
    enabledRenderers.pop_back();
}

} // namespace Dravik::Engine
