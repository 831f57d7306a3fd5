// The rings over a map view, in the view's own proportions: the area outside the shrinking ring is tinted, the ring is
// a solid line and the next safe area a dotted one. The minimap's round border cuts all of it.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _DeadCenter 0.5 0.5 0 0
#pragma property float _DeadRadius 1
#pragma property vec4 _SafeCenter 0.5 0.5 0 0
#pragma property float _SafeRadius 1
#pragma property vec4 _PlayerPosition 0.5 0.5 0 0
#pragma property float _DottedWidth 0.005
#pragma property float _DottedLineAmount 0.03
#pragma property float _OutBorder 1
#pragma property vec4 _DeadColor 0.93 0.29 0.29 1
#pragma property vec4 _SafeColor 1 1 1 1
#pragma texture _MainTex white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vColor = aColor * _Color;
    vUv = aUv;
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
float Band(float distanceFromLine, float halfWidth) {
    float edge = fwidth(distanceFromLine) * 1.5;
    return 1.0 - smoothstep(halfWidth - edge, halfWidth + edge, abs(distanceFromLine));
}

void main() {
    float dead = distance(vUv, _DeadCenter.xy);
    float safe = distance(vUv, _SafeCenter.xy);
    vec4 colour = vec4(_DeadColor.rgb, step(_DeadRadius, dead) * 0.3);
    float deadLine = Band(dead - _DeadRadius, _DottedWidth);
    colour = mix(colour, vec4(_DeadColor.rgb, 1.0), deadLine);
    vec2 around = vUv - _SafeCenter.xy;
    float turn = atan(around.y, around.x) / 6.2831853 + 0.5;
    float dash = step(0.5, fract(turn / max(_DottedLineAmount, 0.001)));
    float safeLine = Band(safe - _SafeRadius, _DottedWidth) * dash;
    colour = mix(colour, vec4(_SafeColor.rgb, 1.0), safeLine);
    float border = distance(vUv, vec2(0.5));
    float edge = fwidth(border) * 1.5;
    colour.a *= 1.0 - smoothstep(_OutBorder - edge, _OutBorder, border);
    oColor = vColor * colour;
}
#endif
