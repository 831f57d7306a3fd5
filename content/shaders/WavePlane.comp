// Lifts each vertex of a wave plane by the travelling, noisy and masked wave; x and z stay. Each thread takes
// _BlockSize.x vertices in a row out of _BlockSize.y. A record is 4 floats: rest position and weight.
#pragma kernel UpdateWavePlane

layout(local_size_x = 64) in;

layout(std430, binding = 0) buffer _DeformBuffer { float deform[]; };
layout(std430, binding = 1) buffer _VertexBuffer { float vertex[]; };

uniform vec4 _BlockSize;
uniform vec4 _WaveCenter;
uniform vec4 _WaveParam;  // frequency, height scale, play time
uniform vec4 _NoiseParam; // offset x and y, phase, wave noise scale
uniform vec4 _MaskParam;  // range, power, noise scale, weight
uniform vec4 _ShiftVect;

vec4 Permute(vec4 x) {
    return mod((x * 34.0 + 1.0) * x, 289.0);
}

// Classic gradient noise, from -1 to 1, as the processor computes it.
float ClassicNoise(vec2 p) {
    vec4 pi = floor(p.xyxy) + vec4(0.0, 0.0, 1.0, 1.0);
    vec4 pf = fract(p.xyxy) - vec4(0.0, 0.0, 1.0, 1.0);
    pi = mod(pi, 289.0);
    vec4 ix = pi.xzxz;
    vec4 iy = pi.yyww;
    vec4 fx = pf.xzxz;
    vec4 fy = pf.yyww;
    vec4 i = Permute(Permute(ix) + iy);
    vec4 gx = 2.0 * fract(i / 41.0) - 1.0;
    vec4 gy = abs(gx) - 0.5;
    vec4 tx = floor(gx + 0.5);
    gx = gx - tx;
    vec2 g00 = vec2(gx.x, gy.x);
    vec2 g10 = vec2(gx.y, gy.y);
    vec2 g01 = vec2(gx.z, gy.z);
    vec2 g11 = vec2(gx.w, gy.w);
    vec4 norm = 1.79284291400159 - 0.85373472095314 * vec4(dot(g00, g00), dot(g01, g01), dot(g10, g10), dot(g11, g11));
    g00 *= norm.x;
    g01 *= norm.y;
    g10 *= norm.z;
    g11 *= norm.w;
    float n00 = dot(g00, vec2(fx.x, fy.x));
    float n10 = dot(g10, vec2(fx.y, fy.y));
    float n01 = dot(g01, vec2(fx.z, fy.z));
    float n11 = dot(g11, vec2(fx.w, fy.w));
    vec2 fade = pf.xy * pf.xy * pf.xy * (pf.xy * (pf.xy * 6.0 - 15.0) + 10.0);
    vec2 nx = mix(vec2(n00, n01), vec2(n10, n11), fade.x);
    return 2.3 * mix(nx.x, nx.y, fade.y);
}

float Lift(vec3 s, float w) {
    vec2 q = vec2(_NoiseParam.x + (s.x + _ShiftVect.x) * _NoiseParam.z, _NoiseParam.y + (s.z + _ShiftVect.z) * _NoiseParam.z);
    float n = ClassicNoise(q);
    float noise = n * _NoiseParam.w;
    float dist = length(vec2(s.x - _WaveCenter.x, s.z - _WaveCenter.z));
    float h = abs(sin(dist * _WaveParam.x + _WaveParam.z + noise)) + noise;
    float m = (dist - _WaveParam.z - _MaskParam.z * n) / _MaskParam.x;
    float mask = pow(1.0 - min(m * m, 1.0), _MaskParam.y);
    mask = 1.0 + (mask - 1.0) * _MaskParam.w;
    return mask * _WaveParam.y * w * h;
}

void main() {
    int perThread = int(_BlockSize.x);
    int count = int(_BlockSize.y);
    int first = int(gl_GlobalInvocationID.x) * perThread;
    for (int i = first; i < min(first + perThread, count); ++i) {
        vec3 s = vec3(deform[i * 4], deform[i * 4 + 1], deform[i * 4 + 2]);
        vertex[i * 3] = s.x;
        vertex[i * 3 + 1] = s.y + Lift(s, deform[i * 4 + 3]);
        vertex[i * 3 + 2] = s.z;
    }
}
