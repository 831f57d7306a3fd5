// The height fog of the screen: marched through a cloud volume at a fraction of the screen (passes High, Medium and
// Low) and blurred (Blur); the post effects' colour pass lays it over the picture. Without HEIGHT_DENSITY or AREA_MASK
// the band or the mask is left out, as a white map would read one at every step.
#include "include/FullScreen.inc"
#pragma keywords HEIGHT_DENSITY AREA_MASK
#pragma texture _AreaMaskTex white
#pragma texture _HeightDensityTex white
#pragma texture _RandomTex black
#pragma property vec4 _MaskTileOffset 1 1 0 0
#pragma property vec4 _NoiseSpeed 0.05 0.05 0.05 0
#pragma property vec4 _NoiseTile 0.1 0.1 0.1 0
#pragma property vec4 _AdvParam 1 50 1 0.85
#pragma property vec4 _HtParam 0 0 1 1
#pragma property vec4 _HtParam2 0 0 0 0
#pragma property vec4 _AdvFogColor 1 1 1 4
#pragma property vec4 _InsideAmbientColor 1 1 1 1
#pragma property float _BlurSampleScale 3

#pragma pass High
#pragma pass Medium
#pragma pass Low
#pragma pass Blur

uniform mat4 _FrustumCornersMatrix; // rows: the rays of the full-screen triangle
uniform sampler3D _Noise3dTex;
uniform sampler2D _CameraDepthTexture;
uniform vec2 _CameraClipRange; // near, far

#ifdef FRAGMENT
// Thickness of the fog at a point: full below the floor height, thinning out over the height distance above it.
float Density(vec3 point) {
    float height = clamp((point.y - _HtParam.x) / max(_HtParam.y, 0.001), 0.0, 1.0);
#ifdef HEIGHT_DENSITY
    float band = texture(_HeightDensityTex, vec2(height, 0.5)).r * (1.0 - height);
#else
    float band = 1.0 - height;
#endif
    vec3 drift = _Time.x * _NoiseSpeed.xyz;
    float cloud = texture(_Noise3dTex, point * _NoiseTile.xyz + drift).r;
#ifdef AREA_MASK
    vec2 maskUv = point.xz * _MaskTileOffset.xy + _MaskTileOffset.zw + _Time.x * vec2(_NoiseSpeed.w, _NoiseTile.w);
    return band * cloud * texture(_AreaMaskTex, maskUv).r;
#else
    return band * cloud;
#endif
}

vec4 March(int steps) {
    vec3 row0 = vec3(_FrustumCornersMatrix[0][0], _FrustumCornersMatrix[1][0], _FrustumCornersMatrix[2][0]);
    vec3 row1 = vec3(_FrustumCornersMatrix[0][1], _FrustumCornersMatrix[1][1], _FrustumCornersMatrix[2][1]);
    vec3 row2 = vec3(_FrustumCornersMatrix[0][2], _FrustumCornersMatrix[1][2], _FrustumCornersMatrix[2][2]);
    vec3 ray = row0 + vUv.x * 0.5 * (row1 - row0) + vUv.y * 0.5 * (row2 - row0);
    float near = _CameraClipRange.x, far = max(_CameraClipRange.y, near + 0.001);
    float depth = texture(_CameraDepthTexture, vUv).r;
    float eyeDepth = near * far / (far - depth * (far - near));
    float surface = length(ray) * eyeDepth / far;
    float travel = min(surface, _AdvParam.y);
    vec3 direction = normalize(ray);
    // Above its top the fog has no density: march only the part of the ray below it.
    float top = _HtParam.x + max(_HtParam.y, 0.001);
    float start = 0.0, end = travel;
    if (abs(direction.y) > 0.0001) {
        float crossing = (top - _CameraPosition.y) / direction.y;
        if (direction.y > 0.0)
            end = min(end, crossing);
        else
            start = max(start, crossing);
    } else if (_CameraPosition.y >= top) {
        end = 0.0;
    }
    if (end <= start)
        return vec4(_AdvFogColor.rgb, 0.0);
    // A short stretch of fog needs fewer steps than the pass allows: none is shorter than a quarter of a unit.
    int count = min(steps, max(int(ceil((end - start) / 0.25)), 1));
    float stepLength = (end - start) / float(count);
    float jitter = texture(_RandomTex, gl_FragCoord.xy / 64.0).r * _AdvParam.x;
    float alpha = 0.0;
    float inside = 0.0;
    for (int i = 0; i < count; ++i) {
        vec3 point = _CameraPosition + direction * (start + stepLength * (float(i) + jitter));
        float density = Density(point) * _AdvParam.z * 0.03 * _AdvFogColor.w;
        float taken = (1.0 - alpha) * clamp(density * stepLength, 0.0, 1.0);
        inside += taken * (1.0 - clamp((point.y - _HtParam.x) / max(_HtParam.y, 0.001), 0.0, 1.0));
        alpha += taken;
    }
    float ambient = clamp(_InsideAmbientColor.w, 0.0, 1.0) * inside / max(alpha, 0.001);
    vec3 color = mix(_AdvFogColor.rgb, _InsideAmbientColor.rgb, ambient);
    return vec4(color, min(alpha, _AdvParam.w));
}

void main() {
#if defined(PASS_High)
    oColor = March(24);
#elif defined(PASS_Medium)
    oColor = March(14);
#elif defined(PASS_Low)
    oColor = March(8);
#elif defined(PASS_Blur)
    vec2 offset = _MainTex_TexelSize.xy * _BlurSampleScale * 0.5;
    oColor = (texture(_MainTex, vUv) * 2.0 + texture(_MainTex, vUv + offset) + texture(_MainTex, vUv - offset) +
              texture(_MainTex, vUv + vec2(offset.x, -offset.y)) + texture(_MainTex, vUv - vec2(offset.x, -offset.y))) /
             6.0;
#endif
}
#endif
