#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <string>

namespace Dravik::Engine {
class ComputeShader;
class Shader;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// config/Deform_Config: whether soft bodies and wave planes may run on the graphics card, and with what.
class DeformPack : public Asset {
public:
    bool UseGpuDeform = false;
    /// Thread groups in X of every deformation dispatch.
    int DispatchSize = 2;
    std::shared_ptr<Engine::ComputeShader> WavePlaneCompute;
    std::shared_ptr<Engine::ComputeShader> MeshDeformCompute;
    /// Draws nothing: the skinned renderer behind a baked soft body wears it.
    std::shared_ptr<Engine::Shader> RenderNullShader;

    void Describe(Schema& schema) override;
};

/// What every deforming component shares: the configuration, whether each kind may use the compute path here, the
/// kernels and the property ids that the kernels read. Filled at start-up, read afterwards.
///
/// The compute path needs the configuration's consent, kernels that run, and the Windows family of systems; every other
/// system deforms on the processor.
namespace DeformUtility {

inline std::shared_ptr<DeformPack> deformConfig;
inline bool isValid_GpuMeshDeform = false;
inline bool isValid_GpuWaveDeform = false;

inline int kernel_SetHitSpeed = 0;
inline int kernel_SetGrabDecay = 0;
inline int kernel_ReleaseGrab = 0;
inline int kernel_UpdateGrab = 0;
inline int kernel_UpdateElastic = 0;
inline int kernel_ClearDeform = 0;
inline int kernel_UpdateWavePlane = 0;

inline std::string _pathConfig = "config/Deform_Config";
inline bool _isLoaded = false;

// Storage blocks are bound by these names, uniforms by the ids.
inline const std::string name_DeformBuffer = "_DeformBuffer";
inline const std::string name_VertexBuffer = "_VertexBuffer";
inline const PropertyId id_HitPos{"_HitPos"};
inline const PropertyId id_HitParam{"_HitParam"};
inline const PropertyId id_HitSpeed{"_HitSpeed"};
inline const PropertyId id_DeltaTime{"_DeltaTime"};
inline const PropertyId id_DeformParam{"_DeformParam"};
inline const PropertyId id_GrabPos{"_GrabPos"};
inline const PropertyId id_GrabParam{"_GrabParam"};
inline const PropertyId id_GrabVect{"_GrabVect"};
inline const PropertyId id_BlockSize{"_BlockSize"};
inline const PropertyId id_WaveCenter{"_WaveCenter"};
inline const PropertyId id_NoiseParam{"_NoiseParam"};
inline const PropertyId id_MaskParam{"_MaskParam"};
inline const PropertyId id_WaveParam{"_WaveParam"};
inline const PropertyId id_ShiftVect{"_ShiftVect"};

/// At start-up, unless already validated.
void OnRuntimeMethodLoad();
/// Loads the configuration and decides both paths again.
void RefreshConfig();
bool CheckMeshDeform();
bool CheckWavePlaneDeform();

/// Whether the system belongs to the Windows family, from the device's facts.
bool IsWindowsFamily();
/// Vertices per thread and the vertex count, as "_BlockSize" passes them.
Vec2 BlockSize(int vertexCount, int groupWidth, int dispatchSize);

} // namespace DeformUtility

} // namespace Dravik::ZQ
