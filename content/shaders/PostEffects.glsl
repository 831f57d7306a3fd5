// The passes of the engine's own post effects. A layer laid over the picture, bloom, vignette and colour grading end in
// one shared pass (Color), whose keywords name the steps it takes, in this order. The bloom's extract lays the layer
// over too, so that the glow comes from the picture as the following steps see it. With GLOW_LAYER the glow's last
// blur takes the layer in, and the colour pass reads the two from one texture.
#include "include/FullScreen.inc"
#pragma keywords OVERLAY BLOOM GLOW_LAYER VIGNETTE GRADING
#pragma property float _Threshold 1
#pragma property vec2 _BlurAxis 1 0
#pragma property float _BloomIntensity 0
#pragma property float _VignetteIntensity 0
#pragma property vec3 _VignetteColor 0 0 0
#pragma property vec3 _GradingColor 1 1 1
#pragma property float _Saturation 1
#pragma property float _Contrast 1
#pragma property float _ClampSteps 1
#pragma property vec2 _OverlayBlend 1 1
#pragma texture _GlowTex black
#pragma texture _OverlayTex black

#pragma pass BloomExtract
#pragma pass Blur
#pragma pass Color

#ifdef FRAGMENT
// Each of these taps falls between two texels, and so reads both.
vec4 Pair(float texels) {
    vec2 offset = _BlurAxis * _MainTex_TexelSize.xy * texels;
    return texture(_MainTex, vUv - offset) + texture(_MainTex, vUv + offset);
}

// One step's result as a picture between two passes would keep it.
vec3 Step(vec3 color) {
    return _ClampSteps > 0.5 ? clamp(color, 0.0, 1.0) : color;
}

#ifdef OVERLAY
// The layer's alpha hides _OverlayBlend.x of the picture and adds _OverlayBlend.y of the layer's colour.
vec3 Overlaid(vec3 color) {
    vec4 layer = texture(_OverlayTex, vUv);
    return Step(color * (1.0 - layer.a * _OverlayBlend.x) + layer.rgb * (layer.a * _OverlayBlend.y));
}
#endif

void main() {
    oColor = texture(_MainTex, vUv);
#if defined(PASS_BloomExtract)
#ifdef OVERLAY
    oColor.rgb = Overlaid(oColor.rgb);
#endif
    float brightness = max(oColor.r, max(oColor.g, oColor.b));
    oColor.rgb *= max(brightness - _Threshold, 0.0) / max(brightness, 0.0001);
#elif defined(PASS_Blur)
    oColor = oColor * 0.227 + Pair(1.385) * 0.3162 + Pair(3.231) * 0.0703;
#ifdef GLOW_LAYER
    // What the glow and the layer add in colour, and in alpha what the layer hides.
    vec4 layer = texture(_OverlayTex, vUv);
    oColor = vec4(oColor.rgb * _BloomIntensity + layer.rgb * (layer.a * _OverlayBlend.y), layer.a * _OverlayBlend.x);
#endif
#elif defined(PASS_Color)
    vec3 color = oColor.rgb;
#ifdef OVERLAY
    color = Overlaid(color);
#endif
#if defined(BLOOM) && defined(GLOW_LAYER)
    vec4 glow = texture(_GlowTex, vUv);
    color = Step(color * (1.0 - glow.a) + glow.rgb);
#elif defined(BLOOM)
    color = Step(color + texture(_GlowTex, vUv).rgb * _BloomIntensity);
#endif
#ifdef VIGNETTE
    vec2 offCenter = vUv * 2.0 - 1.0;
    float edge = min(smoothstep(0.2, 2.0, dot(offCenter, offCenter)) * _VignetteIntensity, 1.0);
    color = Step(mix(color, _VignetteColor, edge));
#endif
#ifdef GRADING
    vec3 graded = (color * _GradingColor - 0.5) * _Contrast + 0.5;
    color = mix(vec3(Luminance(graded)), graded, _Saturation);
#endif
    oColor.rgb = color;
#endif
}
#endif
