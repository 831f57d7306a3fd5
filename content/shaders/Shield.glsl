// A see-through bubble that is brightest at its rim. _InAlpha raises or lowers how much of its inside shows, from a
// thin shell (-0.15) to a solid-looking one (0.15), so that a guard's bubble thins out with the guard gauge.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _RimColor 1 1 1 1
#pragma property float _InAlpha 0.15
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off

varying float vRim;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    float facing = max(dot(WorldNormal(), normalize(_CameraPosition - world)), 0.0);
    vRim = pow(1.0 - facing, 2.0);
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 color = mix(_Color.rgb, _RimColor.rgb, vRim);
    float alpha = clamp(0.2 + _InAlpha + vRim * 0.75, 0.0, 1.0) * _Color.a;
    oColor = vec4(color, alpha);
}
#endif
