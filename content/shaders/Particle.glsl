// For particles, trails and lines: two-sided and blended. The picture is _MainTex with TEXTURE, a soft dot with DOT, a
// crisp circle with DISC, and otherwise a plain square. SOFT fades them out as they come down to the height
// _LocalPos, where they would cut into the ground.
#include "include/Lighting.inc"
#include "include/Look.inc"
#pragma keywords TEXTURE DOT DISC SOFT
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma texture _MainTex white
#pragma property vec2 _Scroll 0 0
#pragma property float _LocalPos 0
#pragma property float _SoftHeight 0.4
#pragma property float _SrcColorBlend 5
#pragma property float _DstColorBlend 10
#pragma property float _ZWrite 0
#pragma property float _ZTest 4
#pragma blend [_SrcColorBlend] [_DstColorBlend]
#pragma zwrite [_ZWrite]
#pragma ztest [_ZTest]
#pragma cull Off

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vColor = aColor * _Color;
    vColor.rgb *= EffectTint();
    vColor.a *= 1.0 - FogAmount(world);
#ifdef SOFT
    vColor.a *= clamp((world.y - _LocalPos) / _SoftHeight, 0.0, 1.0);
#endif
    vUv = Tiled(aUv, _MainTex_ST) + fract(_Scroll * _Time.x);
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = vColor;
    vec2 offCenter = vUv * 2.0 - 1.0;
    float inside = max(1.0 - dot(offCenter, offCenter), 0.0);
#if defined(TEXTURE)
    oColor *= texture(_MainTex, vUv);
#elif defined(DOT)
    oColor.a *= inside * inside;
#elif defined(DISC)
    oColor.a *= min(inside * 8.0, 1.0);
#endif
}
#endif
