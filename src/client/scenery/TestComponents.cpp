#include "client/scenery/TestComponents.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"

namespace Dravik::ZQ {

void Rotator::Describe(Schema& schema) {
    schema("Speed", Speed);
}

void Rotator::Update() {
    const float degrees = Speed * Engine::Time::Delta();
    Owner().SetRotation(glm::angleAxis(glm::radians(degrees), kUp) * Owner().Rotation());
}

} // namespace Dravik::ZQ
