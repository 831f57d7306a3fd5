/*
 * Samples clip channels at a time and writes their weighted mean to scene objects. Add binds a
 * clip's channels to slots on first use and sums the samples into them; Apply fills up missing
 * weight from the base, writes each slot and clears it for the next round. Clips that key the same
 * property of the same object share a slot, which is how they mix.
 */
#include "engine/anim/clip/PoseBlender.h"

#include "engine/math/Rotation.h"

namespace Dravik::Engine {
namespace {

using Property = ModelChannel::Property;

Quat ToQuat(const Vec4& v) {
    return {v.w, v.x, v.y, v.z};
}
Vec4 ToVec4(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

Vec4 Sample(const ModelChannel& channel, float time) {
    // The first key later than the time, so the one before it is at or before the time. With keys
    // at 0, 0.5 and 1, time 0.5 gives 2 and starts from key 1. The two times around the sample
    // therefore differ, even where keys share a time.
    const auto next = static_cast<size_t>(std::ranges::upper_bound(channel.Times, time) - channel.Times.begin());
    if (next == 0)
        return channel.Values.front();
    const Vec4& from = channel.Values[next - 1];
    if (next == channel.Times.size() || channel.IsStepped)
        return from;
    const Vec4& to = channel.Values[next];
    const float t = InverseLerp(channel.Times[next - 1], channel.Times[next], time);
    return channel.Target == Property::Rotation ? ToVec4(Slerp(ToQuat(from), ToQuat(to), t)) : Lerp(from, to, t);
}

} // namespace

Vec4 PoseBlender::Slot::Read() const {
    if (Property == Property::Rotation)
        return ToVec4(Node->LocalRotation());
    return {Property == Property::Position ? Node->LocalPosition() : Node->LocalScale(), 0};
}

void PoseBlender::Slot::Write(const Vec4& value) const {
    switch (Property) {
    case Property::Position: return Node->SetLocalPosition(Vec3(value));
    case Property::Rotation: return Node->SetLocalRotation(Normalized(ToQuat(value)));
    case Property::Scale: return Node->SetLocalScale(Vec3(value));
    }
}

void PoseBlender::Slot::Add(const Vec4& value, float weight) {
    // A quaternion and its negative are one rotation, but would cancel in the sum.
    const float sign = Property == Property::Rotation ? Sign(Dot(Sum, value)) : 1;
    Sum += value * (sign * weight);
    Weight += weight;
}

void PoseBlender::Add(const std::shared_ptr<AnimClip>& clip, float time, float weight) {
    if (!clip || weight <= 0 || !_root)
        return;
    const std::vector<size_t>& slots = SlotsOf(clip);
    const float localTime = clip->LocalTime(time);
    // The slot list runs parallel to the clip's channels, so one index serves both.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] != kUnbound)
            _slots[slots[i]].Add(Sample(clip->Channels[i], localTime), weight);
    }
}

void PoseBlender::Apply() {
    for (Slot& slot : _slots) {
        if (slot.Node && (slot.Weight > 0 || _base == Base::RestPose)) {
            // A total of 0.25 takes 0.75 from the base. A total above one is scaled down by the
            // division below. With the rest pose as base, a slot that got nothing is written back
            // to rest; with the present pose it is left alone.
            if (slot.Weight < 1)
                slot.Add(_base == Base::RestPose ? slot.Rest : slot.Read(), 1 - slot.Weight);
            slot.Write(slot.Sum / slot.Weight);
        }
        slot.Sum = Vec4(0);
        slot.Weight = 0;
    }
}

const std::vector<size_t>& PoseBlender::SlotsOf(const std::shared_ptr<AnimClip>& clip) {
    // Objects are looked up once for each clip, and an absent one stays unbound from then on. The
    // key shares ownership of the clip, so its entry cannot pass to another clip at the same
    // address.
    const auto [entry, isNew] = _slotsByClip.try_emplace(clip);
    if (isNew) {
        for (const ModelChannel& channel : clip->Channels)
            entry->second.push_back(Bind(channel));
    }
    return entry->second;
}

size_t PoseBlender::Bind(const ModelChannel& channel) {
    SceneObject* node = FindNode(channel.NodePath);
    if (!node)
        return kUnbound;
    const auto known = std::ranges::find_if(
        _slots, [&](const Slot& slot) { return slot.Node == node && slot.Property == channel.Target; });
    if (known != _slots.end())
        return static_cast<size_t>(known - _slots.begin());
    // Slots are referred to by index, since growing the vector moves them.
    Slot& slot = _slots.emplace_back(Slot{node, channel.Target});
    // Read before this blender first writes the property, so it holds the pose from before the
    // animation.
    slot.Rest = slot.Read();
    return _slots.size() - 1;
}

SceneObject* PoseBlender::FindNode(std::string_view path) const {
    if (path.empty())
        return _root;
    if (SceneObject* node = _root->FindChild(path))
        return node;
    // The model may hang deeper than the root, or have holders put between its bones.
    return _root->FindDescendant(path.substr(path.rfind('/') + 1));
}

} // namespace Dravik::Engine
