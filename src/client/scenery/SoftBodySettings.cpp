/*
 * Hands the soft-body settings to a schema by name, so that a body such as SoftDeform describes
 * its own fields and adds these shared ones with a single call.
 */
#include "client/scenery/SoftBodySettings.h"

#include "client/scenery/SoftCollision.h"
#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

// A setting added to the struct needs an entry here as well.
void SoftBodySettings::DescribeSettings(Engine::Schema& schema) {
    schema("IsUpdateMeshTangent", IsUpdateMeshTangent)("SoftCollisionGroup", SoftCollisionGroup);
    schema("AnimeLifeTime", AnimeLifeTime)("ElasticScale", ElasticScale)("Damping", Damping);
    schema("RigidForceScale", RigidForceScale)("PuddingForceScale", PuddingForceScale);
    schema("FadePowerScale", FadePowerScale)("FadeLinearScale", FadeLinearScale);
    schema("MaxAffectRadius", MaxAffectRadius)("MaxDeformOffset", MaxDeformOffset);
    schema("FadeGrabPowerScale", FadeGrabPowerScale)("FadeGrabLinearScale", FadeGrabLinearScale);
    schema("MaxGrabRadius", MaxGrabRadius)("MaxGrabOffset", MaxGrabOffset);
}

} // namespace Dravik::ZQ
