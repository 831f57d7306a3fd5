// The soft bodies' vertices, by the same rules as on the processor. Each thread takes _BlockSize.x vertices in a row
// out of _BlockSize.y. A record is 13 floats: rest position, speed, elastic offset, grab divisor, grab offset.
#pragma kernel SetHitSpeed
#pragma kernel SetGrabDecay
#pragma kernel ReleaseGrab
#pragma kernel UpdateGrab
#pragma kernel UpdateElastic
#pragma kernel ClearDeform

layout(local_size_x = 64) in;

layout(std430, binding = 0) buffer _DeformBuffer { float deform[]; };
#ifndef KERNEL_ReleaseGrab
layout(std430, binding = 1) buffer _VertexBuffer { float vertex[]; };
#endif

uniform vec4 _BlockSize;
uniform vec4 _HitPos;
uniform vec4 _HitParam;   // reach squared, fade power, fade linear, push
uniform vec4 _HitSpeed;
uniform float _DeltaTime;
uniform vec4 _DeformParam; // offset limit, its square, spring, speed kept
uniform vec4 _GrabPos;
uniform vec4 _GrabParam;   // reach squared, fade power, fade linear
uniform vec4 _GrabVect;

const int kStart = 0;
const int kSpeed = 3;
const int kOffset = 6;
const int kDecay = 9;
const int kGrab = 10;
const int kStride = 13;

vec3 Read(int vertexIndex, int field) {
    int at = vertexIndex * kStride + field;
    return vec3(deform[at], deform[at + 1], deform[at + 2]);
}

void Write(int vertexIndex, int field, vec3 value) {
    int at = vertexIndex * kStride + field;
    deform[at] = value.x;
    deform[at + 1] = value.y;
    deform[at + 2] = value.z;
}

vec3 Unit(vec3 v) {
    float lengthSquared = dot(v, v);
    return lengthSquared > 0.0 ? v * inversesqrt(lengthSquared) : vec3(0.0);
}

#ifndef KERNEL_ReleaseGrab
vec3 Shown(int i) {
    return vec3(vertex[i * 3], vertex[i * 3 + 1], vertex[i * 3 + 2]);
}

void Show(int i, vec3 position) {
    vertex[i * 3] = position.x;
    vertex[i * 3 + 1] = position.y;
    vertex[i * 3 + 2] = position.z;
}

void ShowRecord(int i) {
    Show(i, Read(i, kStart) + Read(i, kOffset) + Read(i, kGrab));
}
#endif

void Step(int i) {
#ifdef KERNEL_SetHitSpeed
    vec3 d = Shown(i) - _HitPos.xyz;
    if (dot(d, d) < _HitParam.x) {
        vec3 faded = _HitParam.y * d;
        vec3 push = (_HitSpeed.xyz + Unit(d) * _HitParam.w) / (1.0 + _HitParam.z * dot(faded, faded));
        Write(i, kSpeed, Read(i, kSpeed) + push);
    }
#endif
#ifdef KERNEL_SetGrabDecay
    vec3 d = Shown(i) - _GrabPos.xyz;
    vec3 faded = _GrabParam.y * d;
    deform[i * kStride + kDecay] = dot(d, d) < _GrabParam.x ? 1.0 + _GrabParam.z * dot(faded, faded) : -1.0;
#endif
#ifdef KERNEL_UpdateGrab
    float decay = deform[i * kStride + kDecay];
    Write(i, kGrab, decay > 0.0 ? _GrabVect.xyz / decay : vec3(0.0));
    ShowRecord(i);
#endif
#ifdef KERNEL_ReleaseGrab
    float decay = deform[i * kStride + kDecay];
    if (decay > 0.0)
        Write(i, kOffset, Read(i, kOffset) + _GrabVect.xyz / decay);
    deform[i * kStride + kDecay] = -1.0;
    Write(i, kGrab, vec3(0.0));
#endif
#ifdef KERNEL_UpdateElastic
    vec3 speed = Read(i, kSpeed);
    vec3 offset = Read(i, kOffset);
    speed -= offset * _DeformParam.z * _DeltaTime;
    speed *= _DeformParam.w;
    offset += speed * _DeltaTime;
    if (dot(offset, offset) > _DeformParam.y)
        offset = Unit(offset) * _DeformParam.x;
    Write(i, kSpeed, speed);
    Write(i, kOffset, offset);
    ShowRecord(i);
#endif
#ifdef KERNEL_ClearDeform
    Write(i, kSpeed, vec3(0.0));
    Write(i, kOffset, vec3(0.0));
    deform[i * kStride + kDecay] = -1.0;
    Write(i, kGrab, vec3(0.0));
    ShowRecord(i);
#endif
}

void main() {
    int perThread = int(_BlockSize.x);
    int count = int(_BlockSize.y);
    int first = int(gl_GlobalInvocationID.x) * perThread;
    for (int i = first; i < min(first + perThread, count); ++i)
        Step(i);
}
