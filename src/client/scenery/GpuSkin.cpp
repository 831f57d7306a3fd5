/*
 * Plays animation baked into textures by giving each renderer a frame position, a block row and a
 * colour through its property overrides. Crowd members put themselves in one static list as they
 * wake, and a manager object, created by the first of them, steps that list on each update. A
 * player instead keeps its own clock, with delay and loop, and poses its own group of renderers.
 * Both copy the clip's rectangle from the atlas before stepping, and both end in the same Apply.
 * The remaining types are baked data records that hand their fields to the schema.
 */
#include "client/scenery/GpuSkin.h"

#include "engine/anim/clip/AnimClip.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

void AnimeRect::Describe(Schema& schema) {
    schema("Name", Name)("ClipLength", ClipLength)("ClipFrameCount", ClipFrameCount)("BlockStartY", BlockStartY);
    schema("BlockStartX", BlockStartX);
}

void AnimeAtlas::Describe(Schema& schema) {
    schema("FramePerSec", FramePerSec)("UvGroup", UvGroup);
}

// ---- GpuSkinManager

std::vector<Ref<GpuSkinCtrl>>& GpuSkinManager::listCtrl() {
    static std::vector<Ref<GpuSkinCtrl>> list = [] {
        std::vector<Ref<GpuSkinCtrl>> made;
        // The reserve avoids regrowth up to _maxCount members; it is no limit, and nothing here
        // refuses one more.
        made.reserve(GpuSkinCtrl::_maxCount);
        return made;
    }();
    return list;
}

void GpuSkinManager::Apply(Engine::MeshRenderer& renderer, PropertyBlock& block, float timeFrame, float blockStartY,
                           const Color& color) {
    // Starting from the renderer's present overrides keeps its other properties; only the three
    // keys below change. Whatever the block held before is overwritten, so one block can serve
    // many renderers in turn.
    block = renderer.Overrides;
    block.SetFloat(id_TimeFrame, timeFrame);
    block.SetFloat(id_BlockStartY, blockStartY);
    block.SetColor(id_Color, color);
    renderer.Overrides = block;
}

void GpuSkinManager::Update() {
    const float step = globalPlaySpeed * Engine::Time::Delta();
    for (const Ref<GpuSkinCtrl>& listed : listCtrl()) {
        GpuSkinCtrl* ctrl = listed.Get();
        if (!ctrl || !ctrl->IsActiveAndEnabled() || !ctrl->GpuMeshRender)
            continue;
        // fmod keeps the overshoot when the clip wraps: at 1.9 s of a 2 s clip, a step of 0.2 s
        // gives 0.1 s.
        ctrl->TimeCount = std::fmod(ctrl->TimeCount + ctrl->PlaySpeed * step, ctrl->ClipLength);
        // For a block starting at 64 and a rate of 30, 0.5 s into the clip gives 64 + 15 = 79. The
        // value is not rounded, so it can lie between two frames.
        const float frame = ctrl->BlockStartX + ctrl->TimeCount * ctrl->FramePerSec;
        Apply(*ctrl->GpuMeshRender, _block, frame, ctrl->BlockStartY, ctrl->RenderColor);
    }
}

// ---- GpuSkinCtrl

namespace {

Ref<SceneObject>& ManagerObject() {
    static Ref<SceneObject> object;
    return object;
}

} // namespace

// The clip rectangle, rate and clock are not described here; SetupAnimeData fills them from the
// atlas.
void GpuSkinCtrl::Describe(Schema& schema) {
    schema("GpuMeshRender", GpuMeshRender)("RenderColor", RenderColor)("AnimePack", AnimePack);
    schema("PlaySpeed", PlaySpeed)("StartTimeShiftRatio", StartTimeShiftRatio)("AnimeId", AnimeId);
}

void GpuSkinCtrl::Awake() {
    Initialize();
}

// Meant to run once per member: each call appends another entry, and a member listed twice would
// be stepped twice per update.
void GpuSkinCtrl::Initialize() {
    if (!ManagerObject()) {
        SceneObject& manager = SceneObject::Create("_GpuSkinManager");
        manager.AddComponent<GpuSkinManager>();
        manager.KeepAcrossScenes();
        ManagerObject() = &manager;
    }
    _isValid = CheckValid();
    if (_isValid)
        SetupAnimeData();
    // Invalid members are listed too; OnEnabled switches them off, and the manager skips whatever
    // is not enabled.
    GpuSkinManager::listCtrl().emplace_back(this);
}

bool GpuSkinCtrl::CheckValid() const {
    // ClipCount is 0 without a table, so a passed range test also means that UvGroup can be
    // dereferenced.
    return AnimePack && GpuMeshRender && AnimeId >= 0 && AnimeId < AnimePack->ClipCount();
}

void GpuSkinCtrl::SetupAnimeData() {
    // Tested again because the atlas or the id may have changed since waking. On failure the clip
    // values taken earlier stay as they were.
    _isValid = CheckValid();
    if (!_isValid)
        return;
    _clipCount = AnimePack->ClipCount();
    FramePerSec = AnimePack->FramePerSec;
    _rect = (*AnimePack->UvGroup)[static_cast<size_t>(AnimeId)];
    ClipLength = _rect.ClipLength;
    BlockStartY = _rect.BlockStartY;
    BlockStartX = _rect.BlockStartX;
    SetupTimeShift();
}

void GpuSkinCtrl::SetupTimeShift() {
    // A ratio of 0.25 on a 2 s clip starts the clock at 0.5 s, which sets crowd members with the
    // same clip out of step.
    TimeCount = StartTimeShiftRatio * ClipLength;
}

void GpuSkinCtrl::OnEnabled() {
    if (!_isValid)
        SetEnabled(false);
}

void GpuSkinCtrl::OnDestroyed() {
    // Removes this member's entry and, in the same pass, any reference that has become empty.
    std::erase_if(GpuSkinManager::listCtrl(),
                  [this](const Ref<GpuSkinCtrl>& listed) { return !listed || listed.Get() == this; });
}

// ---- GpuSkinPlayer

void GpuSkinPlayer::Describe(Schema& schema) {
    CorePlayer::Describe(schema);
    schema("GpuMeshRenderGroup", GpuMeshRenderGroup)("RenderColor", RenderColor)("AnimePack", AnimePack);
    schema("StartTimeShiftRatio", StartTimeShiftRatio)("AnimeId", AnimeId);
}

// The order matters: the table is tested for presence before it is asked whether it is empty. An
// id out of range fails without a warning.
bool GpuSkinPlayer::CheckValid() {
    const auto fail = [this](const char* warning) {
        Engine::EngineLog::Warning(warning, this);
        return false;
    };
    if (GpuMeshRenderGroup.empty())
        return fail("No MeshRender.");
    if (std::ranges::any_of(GpuMeshRenderGroup, [](const auto& renderer) { return !renderer; }))
        return fail("Null MeshRender.");
    if (!AnimePack)
        return fail("Miss AnimePack.");
    if (!AnimePack->UvGroup)
        return fail("Miss UvGroup.");
    if (AnimePack->UvGroup->empty())
        return fail("Miss Clip in UvGroup.");
    return AnimeId >= 0 && AnimeId < AnimePack->ClipCount();
}

void GpuSkinPlayer::OnAwakeHook() {
    _isValid = CheckValid();
    // The first valid player to wake creates the block for all players. Apply refills it for each
    // renderer, so nothing carries over between them.
    if (_isValid && !_sharedBlock)
        _sharedBlock = std::make_unique<PropertyBlock>();
}

void GpuSkinPlayer::OnEnableHook() {
    if (!_isValid)
        return SetEnabled(false);
    _isPlay = true;
    SetupAnime();
    _isInDelay = DelayTime > 0;
}

void GpuSkinPlayer::SetupAnime() {
    _rect = (*AnimePack->UvGroup)[static_cast<size_t>(AnimeId)];
    _clipLength = _rect.ClipLength;
    _blockStartY = _rect.BlockStartY;
    _blockStartX = _rect.BlockStartX;
    _timeCount = _rect.ClipLength * StartTimeShiftRatio;
    // The clip's own rate, which may differ from the atlas's.
    _framePerSec = _rect.ClipLength > 0 ? _rect.ClipFrameCount / _rect.ClipLength : 0;
}

void GpuSkinPlayer::Update() {
    if (!_isPlay)
        return;
    _timeCount += PlaySpeed * CorePlayer::globalPlaySpeed * Engine::Time::Delta();
    if (_isInDelay) {
        if (_timeCount > DelayTime) {
            // The time past the delay is kept: a delay of 2 s reached at 2.1 s starts the clip at
            // 0.1 s. The first frame is written on the next update.
            _timeCount = std::fmod(_timeCount, DelayTime);
            _isInDelay = false;
        }
        return;
    }
    if (_timeCount > _clipLength) {
        // A clip that does not loop stops without writing again, so the renderers keep the last
        // frame they were given until the player is enabled anew.
        if (!IsLoop) {
            _isPlay = false;
            return;
        }
        _timeCount = std::fmod(_timeCount, _clipLength);
    }
    UpdateTrack(_timeCount);
}

// Needs SetupAnime to have taken the clip and a valid player to have created the shared block. The
// time is used as given, without wrapping.
void GpuSkinPlayer::UpdateTrack(float time) {
    _timeFrame = _blockStartX + _framePerSec * time;
    for (const auto& renderer : GpuMeshRenderGroup) {
        // CheckValid refused null renderers at waking; this test covers one that has gone since.
        if (renderer)
            GpuSkinManager::Apply(*renderer, *_sharedBlock, _timeFrame, _blockStartY, RenderColor);
    }
}

// ---- Baked records

void BondData::Describe(Schema& schema) {
    schema("Name", Name)("E00", E00)("E01", E01)("E02", E02)("E03", E03)("E10", E10)("E11", E11)("E12", E12);
    schema("E13", E13)("E20", E20)("E21", E21)("E22", E22)("E23", E23)("E30", E30)("E31", E31)("E32", E32);
    schema("E33", E33);
}

void VertPosTime::VertGroup::Describe(Schema& schema) {
    schema("PosGroup", PosGroup);
}

void VertPosTime::Describe(Schema& schema) {
    schema("SourceClip", SourceClip)("SampleFps", SampleFps)("ClipLength", ClipLength)("VertCount", VertCount);
    schema("PosScaleUnit", PosScaleUnit)("ExportedMap", ExportedMap)("VertGroupTime", VertGroupTime);
}

void BoneMatrixTime::BoneGroup::Describe(Schema& schema) {
    schema("MatrixGroup", MatrixGroup);
}

void BoneMatrixTime::Describe(Schema& schema) {
    schema("SourceClip", SourceClip)("SampleFps", SampleFps)("ClipLength", ClipLength)("BoneCount", BoneCount);
    schema("RootMatrix", RootMatrix)("BoneGroupByTime", BoneGroupByTime)("BoneLocalToWorld", BoneLocalToWorld);
    schema("BindPose", BindPose)("SkinWorldToLocal", SkinWorldToLocal)("ExportedMap", ExportedMap);
}

// The returned reference holds its values only until the next call, so copy the record before
// converting another matrix.
const BondData& BoneMatrixTime::ConvertToBoneData(const std::string& name, const Mat4& matrix) {
    static BondData scratch;
    scratch.Name = name;
    // Row i, column j; the matrix is stored by columns.
    float* const rows[4][4] = {{&scratch.E00, &scratch.E01, &scratch.E02, &scratch.E03},
                               {&scratch.E10, &scratch.E11, &scratch.E12, &scratch.E13},
                               {&scratch.E20, &scratch.E21, &scratch.E22, &scratch.E23},
                               {&scratch.E30, &scratch.E31, &scratch.E32, &scratch.E33}};
    for (int row = 0; row < 4; ++row) {
        // Swapping the indices turns columns into rows: E03, at row 0 and column 3, takes
        // matrix[3][0].
        for (int column = 0; column < 4; ++column)
            *rows[row][column] = matrix[column][row];
    }
    return scratch;
}

void ShareBoneData::NameId::Describe(Schema& schema) {
    schema("Name", Name)("Id", Id);
}

void ShareBoneData::Describe(Schema& schema) {
    schema("AtlasMap", AtlasMap)("NameGroup", NameGroup);
}

void MeshData::Describe(Schema& schema) {
    schema("Verts", Verts)("VertexColors", VertexColors)("UV2", UV2)("UV3", UV3);
}

} // namespace Dravik::ZQ
