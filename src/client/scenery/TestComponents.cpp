/*
 * Drives small, separate behaviours for test scenes: turning, clip playing, material cycling,
 * toggling, mesh joining, frame timing and crowd spawning. The components do not call each other;
 * the two players share only the clock function StepPlayClock. Most do their setup in OnEnabled,
 * so switching one off and on restarts it, and FpsRecord uses exactly that to begin a measurement.
 * CheckSkin does all its work at that moment, while SpawnSkinModel plans its whole crowd in Start
 * and works through the plan in Update.
 */
#include "client/scenery/TestComponents.h"

#include "client/scenery/GpuSkin.h"
#include "client/scenery/MeshWork.h"
#include "client/scenery/TrackElements.h"
#include "engine/anim/clip/AnimClip.h"
#include "engine/anim/clip/PoseBlender.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/ViewRandom.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/graphics/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

void Rotator::Describe(Schema& schema) {
    schema("Speed", Speed);
}

void Rotator::Update() {
    const float degrees = Speed * Engine::Time::Delta();
    // The new turn stands on the left of the product, which makes it a turn about the world's
    // axis; on the right it would follow the object's own tilt. A Speed of 30 and a frame of 0.02
    // s give 0.6 degrees.
    Owner().SetRotation(glm::angleAxis(glm::radians(degrees), kUp) * Owner().Rotation());
}

// ---- AnimeClipPlayer

void AnimeClipPlayer::Describe(Schema& schema) {
    schema("UserClip", UserClip)("DelayTime", DelayTime)("LifeTime", LifeTime)("PlaySpeed", PlaySpeed);
    schema("IsLoop", IsLoop);
}

namespace {

/// The clock of the two test players: a delay, then a life that loops or ends. True in a frame that plays, false while
/// stopped or waiting, and in the frame that wraps or ends the life.
bool StepPlayClock(float& time, bool& isPlay, bool& isInDelay, float delta, float delay, float life, bool loop) {
    if (!isPlay)
        return false;
    time += delta;
    if (isInDelay) {
        if (time > delay) {
            // Carries the overshoot into the life: a delay of 0.5 passed at 0.52 starts the life
            // at 0.02. The divisor is above zero because callers enter the delay only when
            // DelayTime is positive.
            time = std::fmod(time, delay);
            isInDelay = false;
        }
        return false;
    }
    // A time equal to the life still plays. In a loop with a life of 1, a time of 1.03 wraps to
    // 0.03, and playing resumes from there in the next frame. Without a loop the clock stays
    // stopped until OnEnabled sets it going again.
    if (time > life) {
        if (loop)
            time = std::fmod(time, life);
        else
            isPlay = false;
        return false;
    }
    return true;
}

} // namespace

void AnimeClipPlayer::OnEnabled() {
    _time = 0;
    _isPlay = true;
    _isInDelay = DelayTime > 0;
}

void AnimeClipPlayer::Update() {
    // PlaySpeed scales the delay as well as the life: at speed 2 a DelayTime of 1 lasts half a
    // second.
    if (!StepPlayClock(_time, _isPlay, _isInDelay, Engine::Time::Delta() * PlaySpeed, DelayTime, LifeTime, IsLoop))
        return;
    Engine::PoseBlender blender(Owner(), Engine::PoseBlender::Base::PresentPose);
    blender.Add(UserClip, _time, 1);
    blender.Apply();
}

// ---- InstancePlayer

void InstancePlayer::MaterialAnime::Describe(Schema& schema) {
    schema("TragetRenderer", TragetRenderer)("TrackGroup", TrackGroup);
}

void InstancePlayer::Describe(Schema& schema) {
    schema("DelayTime", DelayTime)("LifeTime", LifeTime)("PlaySpeed", PlaySpeed)("IsLoop", IsLoop);
    schema("BackupOldValueWhenDisable", BackupOldValueWhenDisable)("MaterialAnimeGroup", MaterialAnimeGroup);
}

// Tracks are checked against the shared material, before OnEnabled asks the renderers for
// materials of their own. Groups without a renderer or material are passed over and add no errors.
void InstancePlayer::Awake() {
    _errors = 0;
    for (const MaterialAnime& group : MaterialAnimeGroup) {
        const auto material = group.TragetRenderer ? group.TragetRenderer->SharedMaterial() : nullptr;
        for (const auto& track : group.TrackGroup) {
            if (track && material)
                _errors += track->Initialize(*material);
        }
    }
}

void InstancePlayer::OnEnabled() {
    _time = 0;
    _isPlay = true;
    _isInDelay = DelayTime > 0;
    // Emptied first, so enabling again does not list the same materials twice.
    _materials.clear();
    for (const MaterialAnime& group : MaterialAnimeGroup) {
        if (group.TragetRenderer && group.TragetRenderer->SharedMaterial())
            _materials.push_back(group.TragetRenderer->OwnMaterial());
    }
}

void InstancePlayer::Update() {
    // The result is dropped because nothing is written here; the call only moves the clock and its
    // flags.
    StepPlayClock(_time, _isPlay, _isInDelay, Engine::Time::Delta() * PlaySpeed, DelayTime, LifeTime, IsLoop);
}

// ---- MatColor

void MatColor::Describe(Schema& schema) {
    schema("MatProp", MatProp)("ColorGradient", ColorGradient)("DurationTime", DurationTime);
}

void MatColor::OnEnabled() {
    // The lookup runs until it succeeds once. On failure the reference is cleared again, so the
    // next enabling retries with the MatProp of that time.
    if (!_renderer) {
        _renderer = Owner().GetComponent<Engine::Renderer>();
        _property = MatProp;
        const auto material = _renderer && _renderer->SharedMaterial() ? _renderer->OwnMaterial() : nullptr;
        if (!material || !material->HasProperty(_property)) {
            _renderer = nullptr;
            return SetEnabled(false);
        }
    }
    // Copies enabled together start at different points within the first 70% of the cycle; a
    // DurationTime of 10 gives a start between 0 and 7.
    _time = Engine::ViewRandom::Range(0.0f, 0.7f * DurationTime);
    Engine::EngineLog::Message(std::to_string(_time), this);
    if (!_sharedBlock)
        _sharedBlock = std::make_unique<PropertyBlock>();
}

void MatColor::Update() {
    if (!_renderer || DurationTime <= 0)
        return;
    // Keeps the time below DurationTime, so the gradient is read from 0 up to just under 1. With a
    // duration of 2, 1.95 plus a frame of 0.1 wraps to 0.05 and reads the gradient at 0.025.
    _time = std::fmod(_time + Engine::Time::Delta(), DurationTime);
    *_sharedBlock = _renderer->Overrides;
    // The block starts as a copy of the renderer's overrides, so its other properties survive the
    // write back. It is refilled on each update, which is why all instances can share one.
    _sharedBlock->SetColor(_property, ColorGradient.Evaluate(_time / DurationTime));
    _renderer->Overrides = *_sharedBlock;
}

// ---- RandomStart

void RandomStart::Describe(Schema& schema) {
    schema("CtrlGroup", CtrlGroup)("IntervalTime", IntervalTime);
}

void RandomStart::OnEnabled() {
    // The size is read only here, so the group must not shrink while the component is enabled.
    // _position is not reset, and a later enabling goes on where the last one stopped.
    _count = static_cast<int>(CtrlGroup.size());
    _timer = 0;
}

void RandomStart::Update() {
    // The timer is never reset: once the first interval has passed, every frame acts.
    _timer += Engine::Time::Delta();
    if (_timer <= IntervalTime)
        return;
    // Starting over takes a frame of its own: three objects make a cycle of four frames. An empty
    // group always ends here.
    if (_position >= _count) {
        _position = 0;
        return;
    }
    // An empty entry still uses up its frame.
    if (SceneObject* object = CtrlGroup[static_cast<size_t>(_position)])
        object->SetActive(!object->IsActiveSelf());
    ++_position;
}

// ---- MarkKeep

void MarkKeep::Start() {
    Owner().KeepAcrossScenes();
}

// ---- CheckSkin

void CheckSkin::Describe(Schema& schema) {
    schema("SkinGroup", SkinGroup)("NewObj", NewObj)("NewSkin", NewSkin)("RootBone", RootBone);
    schema("IsNewObjInWorldCenter", IsNewObjInWorldCenter);
}

namespace {

// The matrix is indexed by column first, so one row gathers an element from each of the four
// columns; the last number of the first three rows is the translation.
std::string Row(const Mat4& matrix, int row) {
    return fmt::format("({}, {}, {}, {})", matrix[0][row], matrix[1][row], matrix[2][row], matrix[3][row]);
}

void LogPoses(const std::vector<Mat4>& poses, const Object* context) {
    for (size_t b = 0; b < poses.size(); ++b) {
        for (int row = 0; row < 4; ++row)
            Engine::EngineLog::Message(fmt::format("bindPose_row{}=>{} :: {}", row, b, Row(poses[b], row)), context);
    }
}

} // namespace

// Collects one mesh piece and one bone per usable source and one weight entry per vertex, then
// builds two meshes from them: a still one, and a copy that also carries skin weights and bind
// poses. Sources without a mesh are skipped and take no bone index.
void CheckSkin::OnEnabled() {
    if (!NewObj || !NewSkin)
        return;
    std::vector<Mesh::Piece> pieces;
    std::vector<Ref<SceneObject>> bones;
    std::vector<Engine::BoneWeights> weights;
    for (const auto& source : SkinGroup) {
        if (!source || !source->SharedMesh())
            continue;
        Engine::EngineLog::Message(source->ObjectName(), this);
        for (size_t b = 0; b < source->Bones().size(); ++b) {
            const SceneObject* bone = source->Bones()[b];
            Engine::EngineLog::Message("boneID=>" + std::to_string(b) + " : " + (bone ? bone->Name() : ""), this);
        }
        LogPoses(source->SharedMesh()->BindPoses, this);
        const Mat4 place = IsNewObjInWorldCenter ? source->Owner().LocalToWorld()
                                                 : NewObj->WorldToLocal() * source->Owner().LocalToWorld();
        pieces.push_back({source->SharedMesh().get(), place});
        // The index this source's bone is about to get: the second usable source gets 1.
        const auto k = static_cast<uint16_t>(bones.size());
        // A source without bones still adds an empty entry, or the indices of later sources would
        // no longer match. Its bind pose becomes the identity below.
        bones.push_back(source->Bones().empty() ? Ref<SceneObject>() : source->Bones().front());
        // Every vertex of this source follows its one bone, with the weights it had.
        for (size_t v = 0; v < source->SharedMesh()->VertexCount(); ++v) {
            Engine::BoneWeights weight = v < source->SharedMesh()->Skin.size() ? source->SharedMesh()->Skin[v]
                                                                               : Engine::BoneWeights{{}, {1, 0, 0, 0}};
            // All four slots name the same bone, so however the weights are split, they pull
            // towards that bone alone. The list is matched to the combined vertices by position
            // and must keep the order of the pieces.
            weight.Bones = {k, k, k, k};
            weights.push_back(weight);
        }
    }
    auto combined = Mesh::Combine(pieces);
    combined->SetAssetName("CombineAll_mesh");
    auto& still = NewObj->GetComponent<Engine::MeshRenderer>() ? *NewObj->GetComponent<Engine::MeshRenderer>()
                                                               : NewObj->AddComponent<Engine::MeshRenderer>();
    still.SharedMesh = combined;

    // A separate copy, so the skin data added below does not reach the mesh of the still renderer.
    auto skinned = MeshWork::CopyMesh(*combined);
    skinned->Skin = weights;
    for (const auto& bone : bones) {
        const Mat4 toBone = bone ? bone->WorldToLocal() : Mat4(1);
        // With the flag set the combined vertices are already in world space, so the bone's
        // world-to-local matrix alone is the bind pose.
        skinned->BindPoses.push_back(IsNewObjInWorldCenter ? toBone : toBone * NewSkin->LocalToWorld());
    }
    auto& renderer = NewSkin->GetComponent<Engine::SkinnedMeshRenderer>()
                         ? *NewSkin->GetComponent<Engine::SkinnedMeshRenderer>()
                         : NewSkin->AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(skinned);
    renderer.SetBones(bones);
    Engine::EngineLog::Message("New SkinRender==" + renderer.ObjectName(), this);
    Engine::EngineLog::Message("New Bone Count==" + std::to_string(bones.size()), this);
    for (size_t b = 0; b < bones.size(); ++b)
        Engine::EngineLog::Message("New Bone_" + std::to_string(b) + "= " + (bones[b] ? bones[b]->Name() : ""), this);
    LogPoses(skinned->BindPoses, this);
}

void FpsRecord::Describe(Schema& schema) {
    schema("TxtAverage", TxtAverage)("Txt80Average", Txt80Average)("TxtFps", TxtFps)("TxtMedian", TxtMedian);
    schema("TxtMax", TxtMax)("TxtMin", TxtMin);
    schema.Operation("CountStart", this, &FpsRecord::CountStart);
}

// Switching off first makes OnEnabled run even when a measurement is already under way, which then
// starts over with the new duration.
void FpsRecord::CountStart(float myDuration) {
    _duration = myDuration;
    SetEnabled(false);
    SetEnabled(true);
}

void FpsRecord::OnEnabled() {
    _listDeltaTime.clear();
    // Room for 16000 frames up front keeps the list from growing, and so from disturbing the
    // times, during a usual run.
    _listDeltaTime.reserve(16000);
    _sumDeltaTime = 0;
    _countFrameTotal = 0;
    // Starting values that the first frame replaces, as long as it takes less than 10 seconds.
    _maxDelta = -1;
    _minDelta = 10;
    _isRun = true;
    if (TxtAverage)
        TxtAverage->SetValue("_startCounter");
}

void FpsRecord::Update() {
    if (!_isRun)
        return;
    ++_countFrameTotal;
    // Unscaled time, so slowed or paused game time does not change the result.
    _deltaNow = Engine::Time::UnscaledDelta();
    _maxDelta = std::max(_maxDelta, _deltaNow);
    _minDelta = std::min(_minDelta, _deltaNow);
    _sumDeltaTime += _deltaNow;
    _listDeltaTime.push_back(_deltaNow);
    // The frame that crosses the limit is already counted, so Stop has at least one entry to work
    // with.
    if (_sumDeltaTime > _duration)
        Stop();
}

namespace {

std::string Milliseconds(float seconds) {
    return std::to_string(std::lround(seconds * 1000));
}

} // namespace

void FpsRecord::Stop() {
    _isRun = false;
    const float average = _sumDeltaTime / static_cast<float>(_countFrameTotal);
    // Sorting puts the extremes at the ends so they can be cut off. Frame order is lost, but
    // nothing needs it before OnEnabled empties the list.
    std::ranges::sort(_listDeltaTime);
    const auto n = static_cast<long>(_listDeltaTime.size());
    // For 10 frames this keeps entries 1 to 8, dropping the shortest and the longest; a single
    // frame gives 0 to 1 and is kept.
    const long from = std::lround(0.1 * static_cast<double>(n)), to = std::lround(0.9 * static_cast<double>(n));
    float middle = 0;
    for (long i = from; i < to; ++i)
        middle += _listDeltaTime[static_cast<size_t>(i)];
    middle = to > from ? middle / static_cast<float>(to - from) : average;
    // The upper of the two middle entries is past the end for a single frame.
    const auto upper = static_cast<size_t>(std::min((n + 1) / 2, n - 1));
    const float median = (_listDeltaTime[static_cast<size_t>(n / 2)] + _listDeltaTime[upper]) / 2;
    const auto show = [](const Ref<Engine::Text>& text, const std::string& value) {
        if (text)
            text->SetValue(value);
    };
    show(Txt80Average, "80%_Avg ms: " + Milliseconds(middle));
    show(TxtMedian, "Med ms: " + Milliseconds(median));
    show(TxtAverage, "All_Avg ms: " + Milliseconds(average));
    // Frame rate from the mean frame time: an average of 0.02 s shows as 50.
    show(TxtFps, "All Avg fps: " + std::to_string(std::lround(1 / average)));
    show(TxtMax, "Max ms: " + Milliseconds(_maxDelta));
    show(TxtMin, "Min ms: " + Milliseconds(_minDelta));
    SetEnabled(false);
}

void SpawnSkinModel::Describe(Schema& schema) {
    schema("SourceTemplate", SourceTemplate)("IsRandomAnimeId", IsRandomAnimeId)("IsRandomColorRGB", IsRandomColorRGB);
    schema("IsRandomColorAlpha", IsRandomColorAlpha)("IsRandomTimeShift", IsRandomTimeShift);
    schema("SpaceOffset", SpaceOffset)("WidthCount", WidthCount)("DeepCount", DeepCount);
    schema("EveryDelayTime", EveryDelayTime);
}

// Makes an inactive copy of the template as the source for the crowd, then queues every member
// with its time and place; nothing is spawned yet.
void SpawnSkinModel::Start() {
    if (!SourceTemplate)
        return;
    if (!_cache) {
        SceneObject& cache = Engine::Instantiate(SourceTemplate->Root());
        cache.SetName("_Cache___" + SourceTemplate->Root().Name());
        cache.SetActive(false);
        _cache = &cache;
    }
    // SpawnOne uses the AnimePack and its clip count without checking them, so they are checked
    // here. On failure the queue stays empty and the first Update destroys the cache.
    const auto* ctrl = _cache->GetComponent<GpuSkinCtrl>();
    if (!ctrl || !ctrl->AnimePack || !ctrl->GpuMeshRender || ctrl->AnimePack->ClipCount() == 0)
        return;
    const Vec3 origin = Owner().Position();
    const float half = SpaceOffset.x * 0.5f;
    int number = 0;
    for (int i = 0; i < WidthCount; ++i) {
        for (int j = 0; j < DeepCount; ++j) {
            ++number;
            // With SpaceOffset (1, 2) and the origin at zero, column 3 of row 1 lands at x = 3 +
            // 0.5 and z = 2. The height is 0, whatever the owner's.
            const float x = origin.x + SpaceOffset.x * static_cast<float>(i) + (j % 2 == 1 ? half : 0);
            const float z = origin.z + SpaceOffset.y * static_cast<float>(j);
            // Numbers start at 1, so the first member also waits one interval. Due times rise
            // along the queue for a positive EveryDelayTime, which lets Update look only at its
            // head.
            _pending.push_back({static_cast<float>(number) * EveryDelayTime, Vec3(x, 0, z), number});
        }
    }
    // One second after the last member: 50 by 15 members at 0.05 s end at 37.5, and the cache goes
    // at 38.5.
    _cacheDue = static_cast<float>(number) * EveryDelayTime + 1;
}

void SpawnSkinModel::Update() {
    if (!_cache)
        return;
    _clock += Engine::Time::Delta();
    // A loop, so a long frame catches up on every member that fell due within it.
    while (_next < _pending.size() && _pending[_next].Due <= _clock)
        SpawnOne(_pending[_next++]);
    // The cache may go only when the queue is used up, since each member is copied from it.
    // Clearing the reference then turns Update into an early return.
    if (_next == _pending.size() && _clock >= _cacheDue) {
        Engine::EngineLog::Message("delete cache==" + _cache->Name(), this);
        _cache->Destroy();
        _cache = nullptr;
    }
}

void SpawnSkinModel::SpawnOne(const Pending& pending) {
    SceneObject& member = Engine::Instantiate(*_cache, pending.Position, Quat(1, 0, 0, 0));
    member.SetLocalScale(Vec3(1));
    member.SetName(_cache->Name() + "_" + std::to_string(pending.Number));
    // The cache is inactive, so the copy is switched on explicitly.
    member.SetActive(true);
    if (auto* ctrl = member.GetComponent<GpuSkinCtrl>()) {
        if (IsRandomAnimeId)
            ctrl->AnimeId = Engine::ViewRandom::Range(0, ctrl->AnimePack->ClipCount());
        if (IsRandomColorRGB) {
            ctrl->RenderColor.R = Engine::ViewRandom::Value();
            ctrl->RenderColor.G = Engine::ViewRandom::Value();
            ctrl->RenderColor.B = Engine::ViewRandom::Value();
        }
        if (IsRandomColorAlpha)
            ctrl->RenderColor.A = Engine::ViewRandom::Value();
        if (IsRandomTimeShift)
            ctrl->StartTimeShiftRatio = Engine::ViewRandom::Value();
        // Called once the clip, colour and time shift above have been chosen.
        ctrl->SetupAnimeData();
        // The clip may have changed since the copy woke.
        ctrl->SetEnabled(ctrl->IsValid());
    }
    _spawned.emplace_back(&member);
}

} // namespace Dravik::ZQ
