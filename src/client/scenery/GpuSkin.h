#pragma once

#include "client/host/ClientNames.h"
#include "client/scenery/AnimePlayer.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class AnimClip;
class MeshRenderer;
class Texture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Where one clip lies in a baked animation texture: its frames run along a row block from a column on.
struct AnimeRect {
    std::string Name;
    float ClipLength = 0;
    float ClipFrameCount = 0;
    float BlockStartY = 0;
    float BlockStartX = 0;

    void Describe(Schema& schema);
};

/// The clip table of one baked animation texture.
class AnimeAtlas final : public Asset {
public:
    float FramePerSec = 30;
    /// Indexed by clip id. Absent and empty differ: the player reports each in its own words.
    std::optional<std::vector<AnimeRect>> UvGroup;

    /// The number of clips; none without a table.
    int ClipCount() const { return UvGroup ? static_cast<int>(UvGroup->size()) : 0; }

    void Describe(Schema& schema) override;
};

class GpuSkinCtrl;

/// Steps every crowd member in one loop and hands each renderer its frame, clip row and colour.
class GpuSkinManager final : public Component {
public:
    static inline float globalPlaySpeed = 1;
    /// Every member that woke, valid or not, until it is destroyed.
    static std::vector<Ref<GpuSkinCtrl>>& listCtrl();

    static inline const PropertyId id_TimeFrame{"_TimeFrame"};
    static inline const PropertyId id_BlockStartY{"_BlockStartY"};
    static inline const PropertyId id_Color{"_Color"};

    /// Writes the three values into the renderer's overrides through `block`.
    static void Apply(Engine::MeshRenderer& renderer, PropertyBlock& block, float timeFrame, float blockStartY,
                      const Color& color);

    void Describe(Schema&) override {}

private:
    void Update() override;

    PropertyBlock _block;
};

/// A crowd member whose mesh renderer's shader plays baked animation: it loops its clip for ever, stepped by the
/// shared GpuSkinManager.
class GpuSkinCtrl final : public Component {
public:
    static constexpr int _maxCount = 1000;

    Ref<Engine::MeshRenderer> GpuMeshRender;
    Color RenderColor = Color::White;
    std::shared_ptr<AnimeAtlas> AnimePack;
    float PlaySpeed = 1;
    /// Where the clip starts, as a part of its length.
    float StartTimeShiftRatio = 0;
    int AnimeId = 0;

    float BlockStartY = 0;
    float BlockStartX = 0;
    float ClipLength = 0;
    float FramePerSec = 0;
    float TimeCount = 0;

    bool CheckValid() const;
    /// Takes the clip `AnimeId` of the atlas again; for whoever changes the clip, the shift or the atlas.
    void SetupAnimeData();
    void SetupTimeShift();
    void Initialize();
    bool IsValid() const { return _isValid; }
    int ClipCount() const { return _clipCount; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    AnimeRect _rect;
    int _clipCount = 0;
    bool _isValid = false;
};

/// Plays one baked clip on a group of renderers with the delay and loop clock of the track player.
class GpuSkinPlayer final : public CorePlayer {
public:
    std::vector<Ref<Engine::MeshRenderer>> GpuMeshRenderGroup;
    Color RenderColor = Color::White;
    std::shared_ptr<AnimeAtlas> AnimePack;
    float StartTimeShiftRatio = 0;
    int AnimeId = 0;

    bool CheckValid();
    void SetupAnime();
    void UpdateTrack(float time);
    bool IsPlaying() const { return _isPlay; }

    void Describe(Schema& schema) override;

private:
    void OnAwakeHook() override;
    void OnEnableHook() override;
    void Update() override;

    static inline std::unique_ptr<PropertyBlock> _sharedBlock;

    bool _isValid = false;
    AnimeRect _rect;
    float _clipLength = 1;
    float _blockStartY = 0;
    float _blockStartX = 0;
    float _framePerSec = 30;
    bool _isPlay = false;
    bool _isInDelay = false;
    float _timeFrame = 0;
    float _timeCount = 0;
};

/// A 4 by 4 matrix by rows, as the bake tools write it.
struct BondData {
    std::string Name;
    float E00 = 0, E01 = 0, E02 = 0, E03 = 0, E10 = 0, E11 = 0, E12 = 0, E13 = 0;
    float E20 = 0, E21 = 0, E22 = 0, E23 = 0, E30 = 0, E31 = 0, E32 = 0, E33 = 0;

    void Describe(Schema& schema);
};

/// Baked vertex positions of one clip, as the bake tools write them.
class VertPosTime final : public Asset {
public:
    struct VertGroup {
        std::vector<Vec3> PosGroup;
        void Describe(Schema& schema);
    };

    std::shared_ptr<Engine::AnimClip> SourceClip;
    int SampleFps = 30;
    float ClipLength = 1;
    int VertCount = 0;
    float PosScaleUnit = 0.01f;
    std::shared_ptr<Engine::Texture> ExportedMap;
    std::vector<VertGroup> VertGroupTime;

    void Describe(Schema& schema) override;
};

/// Baked bone matrices of one clip, as the bake tools write them.
class BoneMatrixTime final : public Asset {
public:
    struct BoneGroup {
        std::vector<BondData> MatrixGroup;
        void Describe(Schema& schema);
    };

    std::shared_ptr<Engine::AnimClip> SourceClip;
    int SampleFps = 30;
    float ClipLength = 1;
    int BoneCount = 1;
    BondData RootMatrix;
    std::vector<BoneGroup> BoneGroupByTime;
    std::vector<BoneGroup> BoneLocalToWorld;
    std::vector<BoneGroup> BindPose;
    std::vector<BoneGroup> SkinWorldToLocal;
    std::shared_ptr<Engine::Texture> ExportedMap;

    /// The matrix by rows under a name. It fills one scratch record, so it is not reentrant.
    static const BondData& ConvertToBoneData(const std::string& name, const Mat4& matrix);

    void Describe(Schema& schema) override;
};

/// A texture of bones that several skinned meshes share, and each bone's index in it.
class ShareBoneData final : public Asset {
public:
    struct NameId {
        std::string Name;
        int Id = 0;
        void Describe(Schema& schema);
    };

    std::shared_ptr<Engine::Texture> AtlasMap;
    std::vector<NameId> NameGroup;

    void Describe(Schema& schema) override;
};

/// Per-vertex streams of a baked mesh.
class MeshData final : public Asset {
public:
    std::vector<Vec3> Verts;
    std::vector<Vec4> VertexColors;
    std::vector<Vec4> UV2;
    std::vector<Vec4> UV3;

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
