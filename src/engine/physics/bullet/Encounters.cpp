/*
 * Turns the difference between two steps' meetings into listener callbacks. AddOverlap and
 * AddContact fill the current maps; Report compares them with the previous ones and then moves
 * them there, so it has to run once per step, after the last pair was added.
 */
#include "engine/physics/bullet/Encounters.h"

#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"

namespace Dravik::Engine {
namespace {

// `std::type_identity_t` keeps Args from being deduced from `args`, so a vector of points can be
// passed where the callback takes a span.
template <typename... Args>
void Tell(const Ref<Collider>& self, const Ref<Collider>& other, void (IPhysicsListener::*callback)(Collider&, Args...),
          std::type_identity_t<Args>... args) {
    if (!self)
        return;
    for (IPhysicsListener* listener : self->Owner().GetComponents<IPhysicsListener>()) {
        // Tested again before each call, since the previous listener may have destroyed a collider
        // or deactivated the object.
        if (self && other && self->Owner().IsActive())
            EngineLog::Guard([&] { (listener->*callback)(*other, args...); }, self);
    }
}

void TellBoth(const Ref<Collider>& a, const Ref<Collider>& b, void (IPhysicsListener::*callback)(Collider&)) {
    Tell(a, b, callback);
    Tell(b, a, callback);
}

} // namespace

Encounters::Meeting& Encounters::Record(Meetings& meetings, Collider& a, Collider& b) {
    // Ids 7 and 3 swap once and land under {3, 7}, so both orders find the same meeting.
    if (a.InstanceId() > b.InstanceId())
        return Record(meetings, b, a);
    return meetings.try_emplace({a.InstanceId(), b.InstanceId()}, Meeting{&a, &b}).first->second;
}

void Encounters::AddOverlap(Collider& a, Collider& b) {
    Record(_overlaps, a, b);
}

void Encounters::AddContact(Collider& a, Collider& b, const ContactPoint& point) {
    Meeting& meeting = Record(_contacts, a, b);
    // When `b` is the older collider, its outward normal is reversed to point out of the newer
    // one.
    meeting.Points.push_back({point.Point, meeting.Newer == &b ? point.Normal : -point.Normal});
}

void Encounters::Report() {
    ReportOverlaps();
    ReportContacts();
}

void Encounters::ReportOverlaps() {
    for (const auto& [ids, meeting] : _previousOverlaps) {
        if (!_overlaps.contains(ids))
            TellBoth(meeting.Older, meeting.Newer, &IPhysicsListener::OnTriggerExited);
    }
    for (const auto& [ids, meeting] : _overlaps) {
        if (!_previousOverlaps.contains(ids))
            TellBoth(meeting.Older, meeting.Newer, &IPhysicsListener::OnTriggerEntered);
        TellBoth(meeting.Older, meeting.Newer, &IPhysicsListener::OnTriggerStayed);
    }
    _previousOverlaps = std::exchange(_overlaps, {});
}

void Encounters::ReportContacts() {
    for (auto& [ids, meeting] : _contacts) {
        if (_previousContacts.contains(ids))
            continue;
        Tell(meeting.Newer, meeting.Older, &IPhysicsListener::OnContactBegan, meeting.Points);
        // Reversed in place, so the newer side has to be told first.
        for (ContactPoint& point : meeting.Points)
            point.Normal = -point.Normal;
        Tell(meeting.Older, meeting.Newer, &IPhysicsListener::OnContactBegan, meeting.Points);
    }
    _previousContacts = std::exchange(_contacts, {});
}

} // namespace Dravik::Engine
