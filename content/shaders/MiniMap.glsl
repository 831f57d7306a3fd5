// The arena picture of a map view: the window of the picture that the zoom and the offset choose, cut round on the
// minimap. Outside the picture shows the sea colour.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma property float _UVZoom 1
#pragma property vec4 _UVOffset 0 0 0 0
#pragma property float _CircleSize 0
#pragma property vec4 _CircleCenter 0.5 0.5 0 0
#pragma property vec4 _OutsideColor 0.17 0.14 0.28 1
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
void main() {
    vec2 window = vUv * _UVZoom;
    vec2 uv = window + _UVOffset.xy;
    vec4 colour = texture(_MainTex, clamp(uv, 0.0, 1.0));
    vec2 outside = step(uv, vec2(0.0)) + step(vec2(1.0), uv);
    colour = mix(colour, _OutsideColor, clamp(outside.x + outside.y, 0.0, 1.0));
    float alpha = 1.0;
    if (_CircleSize > 0.0) {
        float edge = fwidth(window.x) * 1.5;
        alpha = 1.0 - smoothstep(_CircleSize - edge, _CircleSize, distance(window, _CircleCenter.xy));
    }
    oColor = vColor * vec4(colour.rgb, colour.a * alpha);
}
#endif
