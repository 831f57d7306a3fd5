// A calm surface that shows the picture of a planar reflection camera, _ReflectTex, over its own colour, on tiers that
// allow the reflection (_UseGlobalReflectCam). Without one it is drawn in its colour alone.
#include "include/Lighting.inc"
#include "include/Surface.inc"
#pragma texture _ReflectTex black
#pragma property float _ReflectWeight 0.55
#pragma property vec2 _Ripple 0.004 1.5
uniform float _UseGlobalReflectCam;

varying vec4 vColor;
varying vec3 vWorld;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    float fog = FogAmount(world);
    vec3 lit = aColor.rgb * _Color.rgb * (AmbientLight(normal) + LocalLight(world, normal) +
                                         _LightColor * max(dot(normal, _LightDirection), 0.0));
    vColor = vec4(mix(lit, _FogColor, fog), 1.0 - fog);
    vWorld = world;
#ifdef TEXTURE
    vUv = Tiled(aUv, _MainTex_ST);
#endif
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 color = SurfaceColor(vec4(vColor.rgb, _Color.a));
    vec2 ripple = _Ripple.x * vec2(sin(vWorld.x * 3.0 + _Time.x * _Ripple.y), cos(vWorld.z * 3.0 + _Time.x * _Ripple.y));
    vec2 uv = ScreenUv() + ripple;
    vec3 mirrored = texture(_ReflectTex, uv).rgb;
    float weight = _ReflectWeight * vColor.a * _UseGlobalReflectCam * step(0.0001, dot(mirrored, mirrored));
    oColor = vec4(mix(color.rgb, mirrored, weight), color.a);
}
#endif
