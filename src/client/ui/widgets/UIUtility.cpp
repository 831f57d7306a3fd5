/*
 * Small stateless helpers for setting localized texts, converting frame counts to seconds,
 * widening a canvas's shader channels and cutting a model to a stencil mask.
 */
#include "client/ui/widgets/UIUtility.h"

#include "battle/data/GameConstants.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

namespace Dravik::ZQ::UI {

void UIUtility::SetLocalizeText(Engine::Text* text, int32_t localizeID) {
    std::string found;
    // A null or no longer living widget is skipped quietly, just like an id without a text.
    if (LocalizeUtility::TryGetLocalize(localizeID, found) && text && text->IsAlive())
        text->SetValue(found);
}

void UIUtility::SetLocalizeText(Engine::Text* text, int32_t localizeID, std::initializer_list<std::string> parameters) {
    std::string found;
    if (LocalizeUtility::TryGetLocalize(localizeID, found, {parameters.begin(), parameters.size()}) && text &&
        text->IsAlive())
        text->SetValue(found);
}

float UIUtility::Frame2Sce(int32_t target) {
    // Both sides are cast before dividing to keep the fraction: 30 frames at 20 a second give 1.5,
    // where integer division would give 1.
    return static_cast<float>(target) / static_cast<float>(GameCore::GameConstants::FramesPerSecond);
}

float UIUtility::FrameUnit2Sce(int32_t target) {
    return static_cast<float>(target) / static_cast<float>(GameCore::GameConstants::FrameUnitsPerSecond);
}

Engine::Canvas* UIUtility::GetOwnCanvas(Engine::SceneObject& object) {
    return object.FindInParents<Engine::Canvas>(Engine::Inactive::Include);
}

void UIUtility::AddCanvasShaderChannel(Engine::SceneObject& object, uint32_t channels) {
    if (Engine::Canvas* canvas = GetOwnCanvas(object))
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() | channels);
}

void UIUtility::MaskModel(const Engine::Renderer* mask, Engine::SceneObject* model) {
    if (!mask || !model || !mask->SharedMaterial())
        return;
    // The material stores the reference as a float; the cast drops any fraction, as the model's
    // materials take an int.
    const int reference = static_cast<int>(mask->SharedMaterial()->GetFloat(Engine::PropertyId("_StencilReference")));
    // Inactive children are included, so that parts switched on later are masked too.
    for (Engine::Renderer* renderer : model->FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include)) {
        for (const auto& material : renderer->OwnMaterials()) {
            material->SetInt(Engine::PropertyId("_StencilRefVal"), reference);
            // Equal: only where the mask has written its reference.
            material->SetInt(Engine::PropertyId("_StencilTest"), 3);
        }
    }
}

} // namespace Dravik::ZQ::UI
