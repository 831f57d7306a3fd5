/*
 * Ties the keys of a sound bank's data to the members that hold them, from the bank down through
 * its events to their layers, parameters and markers. The strings are the data's format, so
 * renaming one means changing the data too.
 */
#include "engine/audio/SoundEvent.h"

#include "engine/assets/Schema.h"

namespace Dravik::Engine {

void SoundLayer::Describe(Schema& schema) {
    // The shorthand lets a layer be written as a bare clip path instead of an object.
    schema("Clips", Clips)("ChosenByCode", ChosenByCode)("Loop", Loop).Shorthand("Clips");
    schema("Volume", Volume)("Pitch", Pitch)("PitchSpread", PitchSpread);
    schema("When", When)("VolumeBy", VolumeBy)("PitchBy", PitchBy)("PanBy", PanBy);
}

void SoundParameter::Describe(Schema& schema) {
    schema("Default", Default)("SeekSpeed", SeekSpeed);
}

void SoundMarker::Describe(Schema& schema) {
    schema("Name", Name)("Time", Time);
}

void SoundEvent::Describe(Schema& schema) {
    schema("Layers", Layers)("Group", Group)("Bus", Bus)("Volume", Volume)("Parameters", Parameters);
    schema("FadeIn", FadeIn)("FadeOut", FadeOut)("Sustain", Sustain)("MaxInstances", MaxInstances);
    schema("Spatial", Spatial)("MinDistance", MinDistance)("MaxDistance", MaxDistance);
    schema("Tempo", Tempo)("BeatsPerBar", BeatsPerBar)("Markers", Markers);
}

void SoundBank::Describe(Schema& schema) {
    schema("Groups", Groups)("Buses", Buses)("Underneath", Underneath)("Events", Events)("Table", Table);
}

} // namespace Dravik::Engine
