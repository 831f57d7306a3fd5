#include "engine/render/post/PostEffect.h"

namespace Dravik::Engine {

PostParameterBase::PostParameterBase(PostEffect* owner) {
    owner->_parameters.push_back(this);
}

void PostEffect::BlendTowards(const PostEffect& other, float weight) {
    for (size_t i = 0; i < _parameters.size(); ++i)
        _parameters[i]->BlendTowards(*other._parameters.at(i), weight);
}

void PostEffect::Describe(Schema& schema) {
    for (PostParameterBase* parameter : _parameters)
        parameter->Describe(schema);
}

} // namespace Dravik::Engine
