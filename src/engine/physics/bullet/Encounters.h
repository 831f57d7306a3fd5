#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"

#include <map>
#include <utility>
#include <vector>

namespace Dravik::Engine {

/// Remembers which colliders met in the previous step, and tells listeners what has changed in this one.
class Encounters {
public:
    void AddOverlap(Collider& a, Collider& b);
    /// The normal points out of `b`.
    void AddContact(Collider& a, Collider& b, const ContactPoint& point);
    /// Ends the step. Listeners may change the scene as they like.
    void Report();

private:
    struct Meeting {
        Ref<Collider> Older;
        Ref<Collider> Newer;
        /// As the newer collider sees them.
        std::vector<ContactPoint> Points;
    };
    /// Ordered by the colliders' ids, so that reports come in the same order in every run.
    using Meetings = std::map<std::pair<uint64_t, uint64_t>, Meeting>;

    static Meeting& Record(Meetings& meetings, Collider& a, Collider& b);
    void ReportOverlaps();
    void ReportContacts();

    Meetings _overlaps;
    Meetings _previousOverlaps;
    Meetings _contacts;
    Meetings _previousContacts;
};

} // namespace Dravik::Engine
