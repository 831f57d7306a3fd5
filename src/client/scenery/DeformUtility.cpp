/*
 * Decides whether soft bodies and wave planes may deform through compute shaders, and looks up the
 * kernels they dispatch. RefreshConfig loads the configuration, tests the device and sets one flag
 * for each path; the kernel indices are shared variables that mean something only while the
 * matching flag is true.
 */
#include "client/scenery/DeformUtility.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/compute/ComputeShader.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace Dravik::ZQ {

void DeformPack::Describe(Schema& schema) {
    schema("UseGpuDeform", UseGpuDeform)("DispatchSize", DispatchSize)("WavePlaneCompute", WavePlaneCompute);
    schema("MeshDeformCompute", MeshDeformCompute)("RenderNullShader", RenderNullShader);
}

namespace DeformUtility {

namespace {

const char* TrueFalse(bool flag) {
    return flag ? "True" : "False";
}

/// Stores each index as it is found, so that a failure leaves the earlier ones in place.
bool FindKernels(Engine::ComputeShader& shader, std::initializer_list<std::pair<const char*, int*>> kernels) {
    for (const auto& [name, index] : kernels) {
        const auto found = shader.FindKernel(name);
        if (!found) {
            Engine::EngineLog::Warning("Find Kernel Fail");
            return false;
        }
        *index = *found;
    }
    return true;
}

} // namespace

void OnRuntimeMethodLoad() {
    if (!_isLoaded)
        RefreshConfig();
}

void RefreshConfig() {
    deformConfig = Engine::Resources::Find<DeformPack>(_pathConfig);
    // Both flags are cleared on failure, so a refresh cannot leave a path enabled from an earlier
    // configuration.
    if (!deformConfig) {
        Engine::EngineLog::Warning("Miss Deform_Config");
        isValid_GpuMeshDeform = false;
        isValid_GpuWaveDeform = false;
        return;
    }
    Engine::EngineLog::Message("Got Deform_Config");
    // The general conditions come first, and then each path is decided by itself: a missing wave
    // shader still lets soft bodies use theirs.
    if (deformConfig->UseGpuDeform && Engine::ComputeShader::IsSupported() && IsWindowsFamily()) {
        isValid_GpuMeshDeform = CheckMeshDeform();
        Engine::EngineLog::Message(std::string("isValid_GpuMeshDeform=") + TrueFalse(isValid_GpuMeshDeform));
        isValid_GpuWaveDeform = CheckWavePlaneDeform();
        // Set only after the kernel checks have run, whatever their result; on the other branches
        // a later OnRuntimeMethodLoad loads the configuration again.
        _isLoaded = true;
        return;
    }
    isValid_GpuMeshDeform = false;
    isValid_GpuWaveDeform = false;
}

bool CheckMeshDeform() {
    if (!deformConfig || !deformConfig->MeshDeformCompute)
        return false;
    // One missing kernel rejects the whole path, even though the indices found before it have been
    // stored.
    return FindKernels(*deformConfig->MeshDeformCompute, {{"SetHitSpeed", &kernel_SetHitSpeed},
                                                          {"SetGrabDecay", &kernel_SetGrabDecay},
                                                          {"ReleaseGrab", &kernel_ReleaseGrab},
                                                          {"UpdateGrab", &kernel_UpdateGrab},
                                                          {"UpdateElastic", &kernel_UpdateElastic},
                                                          {"ClearDeform", &kernel_ClearDeform}});
}

bool CheckWavePlaneDeform() {
    if (!deformConfig || !deformConfig->WavePlaneCompute)
        return false;
    return FindKernels(*deformConfig->WavePlaneCompute, {{"UpdateWavePlane", &kernel_UpdateWavePlane}});
}

bool IsWindowsFamily() {
    return Engine::DeviceInfo::Query().OperatingSystem.starts_with("Windows");
}

// Rounds up so that the threads cover every vertex: 1000 vertices over 64 * 2 = 128 threads give
// (1000 + 127) / 128 = 8 each, room for 1024. The floor of one thread prevents a division by zero.
Vec2 BlockSize(int vertexCount, int groupWidth, int dispatchSize) {
    const int threads = std::max(groupWidth * dispatchSize, 1);
    const int perThread = (vertexCount + threads - 1) / threads;
    return {static_cast<float>(perThread), static_cast<float>(vertexCount)};
}

} // namespace DeformUtility

} // namespace Dravik::ZQ
