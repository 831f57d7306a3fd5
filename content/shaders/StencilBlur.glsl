// Blurs the part of the picture that the stencil marks with 1. Drawn by one triangle in clip space; _CmdMainTex is
// what the pass reads. DownSample copies it; ScreenStencil tints the marked pixels without blurring; GrabStencil copies
// the marked pixels, leaving the rest clear; BlurHorizontal and BlurVertical spread them by _BlurSampleOffset, the
// Inside passes only among marked pixels; ScreenMap lays the result over the picture.
#include "include/ClipTriangle.inc"

#pragma property vec4 _Color 0.85 0.9 1 0.35

#pragma pass DownSample
#pragma pass ScreenStencil
#pragma stencil Equal 1 Keep
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma pass GrabStencil
#pragma stencil Equal 1 Keep
#pragma pass ScreenMap
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma pass BlurHorizontal
#pragma pass BlurVertical
#pragma pass BlurHorizontalInside
#pragma pass BlurVerticalInside

uniform float _BlurSampleOffset;
uniform sampler2D _CmdMainTex;

#ifdef FRAGMENT
vec4 Blur(vec2 direction, bool inside) {
    vec4 middle = texture(_CmdMainTex, vUv);
    if (inside && middle.a <= 0.0)
        return middle;
    vec4 sum = middle * 2.0;
    float weight = 2.0;
    for (int i = 1; i <= 2; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            vec4 tap = texture(_CmdMainTex, vUv + direction * _BlurSampleOffset * float(i * side));
            float w = inside ? tap.a : 1.0;
            sum += tap * w;
            weight += w;
        }
    }
    return sum / weight;
}

void main() {
#if defined(PASS_DownSample) || defined(PASS_GrabStencil)
    oColor = texture(_CmdMainTex, vUv);
#elif defined(PASS_ScreenStencil)
    oColor = _Color;
#elif defined(PASS_ScreenMap)
    oColor = texture(_CmdMainTex, vUv);
#elif defined(PASS_BlurHorizontal)
    oColor = Blur(vec2(1.0, 0.0), false);
#elif defined(PASS_BlurVertical)
    oColor = Blur(vec2(0.0, 1.0), false);
#elif defined(PASS_BlurHorizontalInside)
    oColor = Blur(vec2(1.0, 0.0), true);
#else
    oColor = Blur(vec2(0.0, 1.0), true);
#endif
}
#endif
