#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {

class Schema;

/// One strand of an event. Written as a plain text, it is the path of its clip.
struct SoundLayer {
    /// One is drawn at random each time, never the same twice in a row.
    std::vector<std::shared_ptr<SoundClip>> Clips;
    /// Asks the instance's `OnNeedsClip` instead.
    bool ChosenByCode = false;
    bool Loop = false;
    float Volume = 1;
    float Pitch = 1;
    /// Each play is up to this much higher or lower.
    float PitchSpread = 0;
    /// Ranges of parameters, ends included; one number is a range of itself. The layer sounds each time they all come
    /// to hold while the instance plays, and a loop ends when they no longer do.
    std::map<std::string, Vec2> When;
    /// Curves over parameters. Volumes and pitches multiply; pans, from -1 on the left to 1 on the right, add up.
    std::map<std::string, Curve> VolumeBy;
    std::map<std::string, Curve> PitchBy;
    std::map<std::string, Curve> PanBy;

    void Describe(Schema& schema);
};

/// Only a parameter that departs from these defaults has to be declared.
struct SoundParameter {
    float Default = 0;
    /// Units per second at which it follows a new value; zero for at once.
    float SeekSpeed = 0;

    void Describe(Schema& schema);
};

struct SoundMarker {
    std::string Name;
    /// Seconds into the event's first layer, and so passed again in each round of a loop.
    float Time = 0;

    void Describe(Schema& schema);
};

/// A sound as the game asks for it: what plays, and how it answers to parameters and distance.
struct SoundEvent {
    std::vector<SoundLayer> Layers;
    /// Names of a volume group and of a bus; either may be empty.
    std::string Group;
    std::string Bus;
    float Volume = 1;
    /// In seconds.
    float FadeIn = 0;
    float FadeOut = 0;
    /// Plays on until it is stopped, even in silence, waiting for its layers' conditions.
    bool Sustain = false;
    /// Starting one more than this stops the oldest; zero for no limit.
    int MaxInstances = 0;

    /// Comes from a place in the world: at full volume within the minimum distance, silent beyond the maximum.
    bool Spatial = false;
    float MinDistance = 4;
    float MaxDistance = 40;

    std::map<std::string, SoundParameter, std::less<>> Parameters;

    /// Beats per minute; zero for no beats.
    float Tempo = 0;
    int BeatsPerBar = 4;
    std::vector<SoundMarker> Markers;

    void Describe(Schema& schema);
};

/// Events that are loaded and unloaded together.
///
///     {"Groups": ["SFX"], "Events": {"event:/SFX/Hit": {"Group": "SFX", "Spatial": true, "Layers": "audio/sfx/hit"}}}
struct SoundBank : Asset {
    std::vector<std::string> Groups;
    std::vector<std::string> Buses;
    /// Of its groups, those under the others (`SoundGroup::IsUnderneath`).
    std::vector<std::string> Underneath;
    std::map<std::string, SoundEvent, std::less<>> Events;
    /// Clips by key, for the layers that are chosen by code.
    std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> Table;

    void Describe(Schema& schema) override;
};

} // namespace Dravik::Engine
