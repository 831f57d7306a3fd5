// The passes of the engine's own post effects.
#include "include/FullScreen.inc"
#pragma property vec3 _Color 1 1 1
#pragma property float _Intensity 0
#pragma property float _Threshold 1
#pragma property float _Saturation 1
#pragma property float _Contrast 1
#pragma property vec2 _BlurAxis 1 0
#pragma texture _GlowTex black

#pragma pass BloomExtract
#pragma pass Blur
#pragma pass BloomCombine
#pragma pass Vignette
#pragma pass ColorGrading

#ifdef FRAGMENT
// Each of these taps falls between two texels, and so reads both.
vec4 Pair(float texels) {
    vec2 offset = _BlurAxis * _MainTex_TexelSize.xy * texels;
    return texture(_MainTex, vUv - offset) + texture(_MainTex, vUv + offset);
}

void main() {
    oColor = texture(_MainTex, vUv);
#if defined(PASS_BloomExtract)
    float brightness = max(oColor.r, max(oColor.g, oColor.b));
    oColor.rgb *= max(brightness - _Threshold, 0.0) / max(brightness, 0.0001);
#elif defined(PASS_Blur)
    oColor = oColor * 0.227 + Pair(1.385) * 0.3162 + Pair(3.231) * 0.0703;
#elif defined(PASS_BloomCombine)
    oColor.rgb += texture(_GlowTex, vUv).rgb * _Intensity;
#elif defined(PASS_Vignette)
    vec2 offCenter = vUv * 2.0 - 1.0;
    oColor.rgb = mix(oColor.rgb, _Color, min(smoothstep(0.2, 2.0, dot(offCenter, offCenter)) * _Intensity, 1.0));
#elif defined(PASS_ColorGrading)
    vec3 graded = (oColor.rgb * _Color - 0.5) * _Contrast + 0.5;
    oColor.rgb = mix(vec3(Luminance(graded)), graded, _Saturation);
#endif
}
#endif
