// What a projector lays over the surfaces in its volume: a soft disc, a ring, or _MainTex, in _Color, fading towards the
// far end and on faces that turn away. A ring keeps its line _RingWidth units wide however far the object that carries
// the projector is scaled, which "_ParentObjectScale" tells.
#include "include/Common.inc"
#pragma keywords TEXTURE RING
#pragma property vec4 _Color 0.23 0.18 0.42 0.5
#pragma texture _MainTex white
#pragma property float _RingWidth 0.12
#pragma property float _ParentObjectScale 1
#pragma property float _Softness 0.35
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off
#pragma ztest LessEqual
#pragma zoffset -1
#pragma cull Back

uniform mat4 _Projector;
uniform vec4 _ProjectorDirection;

varying vec3 vProjected;
varying float vFacing;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vProjected = (_Projector * vec4(world, 1.0)).xyz;
    vFacing = -dot(WorldNormal(), normalize(_ProjectorDirection.xyz));
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    if (any(lessThan(vProjected, vec3(0.0))) || any(greaterThan(vProjected, vec3(1.0))) || vFacing <= 0.0)
        discard;
    vec2 fromCentre = (vProjected.xy - 0.5) * 2.0;
    float away = length(fromCentre);
#ifdef TEXTURE
    float shape = texture(_MainTex, vProjected.xy).a;
#elif defined(RING)
    // The volume spans two units of radius per unit of scale.
    float halfLine = _RingWidth / max(_ParentObjectScale, 0.001) * 0.5;
    float edge = 1.0 - halfLine;
    float shape = 1.0 - smoothstep(halfLine * 0.4, halfLine, abs(away - edge));
#else
    float shape = 1.0 - smoothstep(1.0 - _Softness, 1.0, away);
#endif
    float fade = (1.0 - smoothstep(0.6, 1.0, vProjected.z)) * clamp(vFacing * 2.0, 0.0, 1.0);
    oColor = vec4(_Color.rgb, _Color.a * shape * fade);
}
#endif
