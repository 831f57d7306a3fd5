/*
 * Keeps an effect's parameters in order of declaration, so that blending and describing reach them
 * without knowing their types.
 */
#include "engine/render/post/PostEffect.h"

#include <stdexcept>

namespace Dravik::Engine {

PostParameterBase::PostParameterBase(PostEffect* owner) {
    owner->_parameters.push_back(this);
}

void PostEffect::PrepareColorPass(Painter&, const Camera&, const std::shared_ptr<RenderTexture>&, Material&) const {
    throw std::logic_error("This effect draws its own passes and does not share the colour pass");
}

void PostEffect::BlendTowards(const PostEffect& other, float weight) {
    // Pairing by index relies on both effects being of the same class; at() throws if the other
    // has fewer parameters.
    for (size_t i = 0; i < _parameters.size(); ++i)
        _parameters[i]->BlendTowards(*other._parameters.at(i), weight);
}

void PostEffect::Describe(Schema& schema) {
    for (PostParameterBase* parameter : _parameters)
        parameter->Describe(schema);
}

} // namespace Dravik::Engine
