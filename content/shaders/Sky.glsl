// A gradient from the ground over the horizon to the zenith, tinted by _Color. Drawn over the whole viewport, at the
// far plane.
#include "include/Common.inc"
#pragma property vec4 _Color 1 1 1 1
#pragma property vec3 _ZenithColor 0.29 0.56 0.93
#pragma property vec3 _HorizonColor 0.78 0.9 1
#pragma property vec3 _GroundColor 0.55 0.68 0.82
#pragma zwrite Off
#pragma cull Off

uniform mat4 _ClipToDirection;
varying vec3 vDirection;

#ifdef VERTEX
void main() {
    vDirection = (_ClipToDirection * vec4(aPosition.xy, 1.0, 1.0)).xyz;
    gl_Position = vec4(aPosition.xy, 0.999999, 1.0);
}
#endif

#ifdef FRAGMENT
void main() {
    float height = normalize(vDirection).y;
    float level = 1.0 - abs(height);
    oColor = vec4(mix(height > 0.0 ? _ZenithColor : _GroundColor, _HorizonColor, level * level), 1.0) * _Color;
}
#endif
