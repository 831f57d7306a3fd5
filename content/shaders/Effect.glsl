// The surfaces of effects and gates: unlit, two-sided and blended. Each keyword lets an art component on the object
// drive the look:
//   PROGRESS  a wave that grows from 75 % to 125 % of its size and fades as _Progress goes from 0 to 1
//   SWEEP     shows only what lies below _LocalPos + _Progress * _SweepHeight, with a bright edge: a rise in seconds
//   STRIPES   diagonal stripes that keep their size on a scaled object, from _LocalScale
//   GATE      glows where up to three characters stand inside, from _Character1Pos to _Character3Pos
#include "include/Lighting.inc"
#include "include/Look.inc"
#pragma keywords PROGRESS SWEEP STRIPES GATE
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _EdgeColor 1 1 1 1
#pragma property float _Progress 0
#pragma property float _LocalPos 0
#pragma property float _SweepHeight 1
#pragma property vec4 _LocalScale 1 1 1 0
#pragma property vec4 _Character1Pos 0 0 0 0
#pragma property vec4 _Character2Pos 0 0 0 0
#pragma property vec4 _Character3Pos 0 0 0 0
#pragma property float _SrcColorBlend 5
#pragma property float _DstColorBlend 10
#pragma property float _ZWrite 0
#pragma blend [_SrcColorBlend] [_DstColorBlend]
#pragma zwrite [_ZWrite]
#pragma cull Off

varying vec4 vColor;
varying vec3 vWorld;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vec3 local = aPosition;
#ifdef PROGRESS
    local *= 0.75 + 0.5 * _Progress;
#endif
    vec3 world = (_ObjectToWorld * vec4(local, 1.0)).xyz;
    vColor = aColor * _Color;
    vColor.rgb *= EffectTint();
#ifdef PROGRESS
    vColor.a *= 1.0 - _Progress * _Progress;
#endif
    vColor.a *= 1.0 - FogAmount(world);
    vWorld = world;
    vUv = aUv;
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
// 1 at a character's feet, falling to 0 at a quarter of the gate width from it; nothing for an empty slot.
float Near(vec4 character) {
    if (character.w <= 0.0)
        return 0.0;
    float away = distance(vWorld.xz, character.xz) / (0.25 * character.w);
    return clamp(1.0 - away, 0.0, 1.0);
}

void main() {
    oColor = vColor;
#ifdef SWEEP
    float top = _LocalPos + _Progress * _SweepHeight;
    if (vWorld.y > top)
        discard;
    oColor.rgb = mix(oColor.rgb, _EdgeColor.rgb, smoothstep(top - 0.15 * _SweepHeight, top, vWorld.y));
#endif
#ifdef STRIPES
    vec2 scaled = vUv * max(_LocalScale.xz, vec2(0.01)) * 2.0;
    oColor.a *= 0.55 + 0.45 * step(0.5, fract(scaled.x + scaled.y));
#endif
#ifdef GATE
    float glow = max(Near(_Character1Pos), max(Near(_Character2Pos), Near(_Character3Pos)));
    oColor.rgb = mix(oColor.rgb, _EdgeColor.rgb, glow);
    oColor.a = mix(oColor.a, 1.0, glow * 0.6);
#endif
}
#endif
