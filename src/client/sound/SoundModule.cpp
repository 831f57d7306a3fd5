/*
 * Adds the client's sound types to the type registry it is given, in one call that names them as
 * template arguments. It keeps no state.
 */
#include "client/sound/SoundModule.h"

#include "client/sound/MusicBeatCallback.h"
#include "client/sound/RingSound.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/sound/StateBehaviours.h"
#include "client/sound/StepSoundInstance.h"
#include "client/sound/VolumeControls.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterSound(Engine::TypeRegistry& types) {
    // A derived type needs its own entry: VcaController1 adds nothing to VCAController, yet both
    // are listed.
    types.Add<SoundInstance, VoiceInstance, DeviceSoundInstance, CRTSndIns, ParticleSound, StepSoundInstance, RingSound,
              AudioOcclusion, VCAController, VcaController1, VolumeInitializer, ChannelGroupLocker, MusicBeatCallback,
              ActionOnBeat, ActionOnMark, ScriptUsageProgrammerSounds, StateBehaviourControl, StateBehaviourGroup,
              StateSound>();
}

} // namespace Dravik::ZQ
