/*
 * Sets how a material mixes with what is already drawn behind it. SetGameAlphaBlend takes the
 * queue and alpha-test switches from the material and passes them to SetAlphaBlend or SetOpaque,
 * which do the writing. Neither changes those two switches, so turning blending on and off again
 * leads back to the cut-out or opaque state they describe.
 */
#include "client/rendering/MatShareUtility.h"

#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

namespace Dravik::ZQ::MatShareUtility {
namespace {

const PropertyId _id_SrcColorBlend("_SrcColorBlend");
const PropertyId _id_DstColorBlend("_DstColorBlend");
const PropertyId _id_UseAlphaBlend("_UseAlphaBlend");
const PropertyId _id_UseCustomQueue("_UseCustomQueue");
const PropertyId _id_UseAlphaTest("_UseAlphaTest");

} // namespace

void SetAlphaBlend(Engine::Material& myMat, int myCustomQueueOn) {
    // With these factors a pixel of alpha 0.25 gives a quarter of its own colour plus three
    // quarters of what lies behind.
    myMat.SetInt(_id_SrcColorBlend, _blendMode_SrcAlpha);
    myMat.SetInt(_id_DstColorBlend, _blendMode_OneMinusSrcAlpha);
    myMat.SetInt(_id_UseAlphaBlend, 1);
    myMat.Tags["RenderType"] = "Transparent";
    // At 1 or more the material has chosen its own queue, which must survive the switch.
    if (myCustomQueueOn < 1)
        myMat.SetQueue(_renderQueue_Transparent);
}

void SetOpaque(Engine::Material& myMat, int myCustomQueueOn, int myAlphaTestOn, bool myWindOn) {
    myMat.SetInt(_id_SrcColorBlend, _blendMode_One);
    myMat.SetInt(_id_DstColorBlend, _blendMode_Zero);
    myMat.SetInt(_id_UseAlphaBlend, 0);
    if (myAlphaTestOn < 1) {
        myMat.Tags["RenderType"] = myWindOn ? "WindOpaque" : "Opaque";
        if (myCustomQueueOn < 1)
            myMat.SetQueue(std::nullopt);
        return;
    }
    myMat.Tags["RenderType"] = myWindOn ? "WindTransparentCutout" : "TransparentCutout";
    if (myCustomQueueOn < 1)
        myMat.SetQueue(_renderQueue_AlphaTest);
}

void SetGameAlphaBlend(Engine::Material& myMat, bool myOn) {
    const int customQueue = myMat.GetInt(_id_UseCustomQueue);
    const int alphaTest = myMat.GetInt(_id_UseAlphaTest);
    if (myOn)
        return SetAlphaBlend(myMat, customQueue);
    const auto& shader = myMat.GetShader();
    // Wind shaders are told by the end of their asset name; a material without a shader counts as
    // not wind.
    const bool isWind = shader && shader->AssetName().ends_with("_Wind");
    SetOpaque(myMat, customQueue, alphaTest, isWind);
}

} // namespace Dravik::ZQ::MatShareUtility
