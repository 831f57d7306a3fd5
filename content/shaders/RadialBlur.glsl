// Streaks away from a point of the screen, drawn at a fraction of the screen (Chromatic splits the colours, Plain does
// not), then laid over the picture under a noisy mask that clears the centre (Composite).
#include "include/FullScreen.inc"
#pragma texture _RadialNoiseTex black
#pragma texture _PostSubTex black
#pragma property vec2 _RadialScreenCenter 0.5 0.5
#pragma property vec4 _BlendColor 1 1 1 1
#pragma property vec4 _NoiseTileOffset 2 1 0 0
// Three streak lengths and the frequency; the mask's clip, scale, noise scale and noise speed.
#pragma property vec4 _RadialParam 0 0 0 0
#pragma property vec4 _MaskParam 0 1 0 0

#pragma pass Chromatic
#pragma pass Plain
#pragma pass Composite

#ifdef FRAGMENT
const int kTaps = 8;

// The picture smeared towards the centre over `length` of the way there.
vec3 Smear(float length) {
    vec2 toCenter = _RadialScreenCenter - vUv;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kTaps; ++i)
        sum += texture(_MainTex, vUv + toCenter * length * float(i) / float(kTaps)).rgb;
    return sum / float(kTaps);
}

void main() {
    // The streaks pulse with the frequency.
    float pulse = _RadialParam.w > 0.0 ? 0.75 + 0.25 * sin(_Time.x * _RadialParam.w * 6.2832) : 1.0;
#if defined(PASS_Chromatic)
    oColor = vec4(Smear(_RadialParam.x * pulse).r, Smear(_RadialParam.y * pulse).g, Smear(_RadialParam.z * pulse).b,
                  1.0);
#elif defined(PASS_Plain)
    oColor = vec4(Smear(_RadialParam.y * pulse), 1.0);
#elif defined(PASS_Composite)
    vec4 picture = texture(_MainTex, vUv);
    vec2 offCenter = vUv - _RadialScreenCenter;
    vec2 polar = vec2(atan(offCenter.y, offCenter.x) / 6.2832, length(offCenter));
    float noise = texture(_RadialNoiseTex, polar * _NoiseTileOffset.xy + _NoiseTileOffset.zw +
                                               vec2(0.0, _Time.x * _MaskParam.w)).r;
    float mask = clamp((polar.y * 2.0 - _MaskParam.x) * _MaskParam.y + (noise - 0.5) * _MaskParam.z, 0.0, 1.0);
    vec3 streaks = texture(_PostSubTex, vUv).rgb * _BlendColor.rgb;
    oColor = vec4(mix(picture.rgb, streaks, mask * _BlendColor.a), picture.a);
#endif
}
#endif
