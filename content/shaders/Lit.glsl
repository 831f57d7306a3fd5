// Vertex colour times _Color under the sun, the ambient light and the fog, all worked out per vertex.
#include "include/Lighting.inc"
#include "include/Surface.inc"
#include "include/Look.inc"
#pragma keywords SHADOWS
#pragma property vec3 _EmissionColor 0 0 0
// A light of this model's own, which overrides the sun while it is set.
#pragma property vec4 _ModelLightColor 0 0 0 0
#pragma property vec4 _ModelLightDir 0 0 0 0
#pragma property vec4 _ModelShadeColor 0 0 0 0
#pragma property vec4 _ModelShadeMapMulty 0 0 0 0

varying vec4 vColor;
varying vec3 vGlow; // what is added whatever the texture holds
#ifdef SHADOWS
varying vec3 vSunColor;
varying vec3 vShadowPoint;
#endif

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    float fog = FogAmount(world);
    vec4 look = LookFog(world, distance(world, _CameraPosition));
    vec4 surface = aColor * _Color;
    vec3 albedo = surface.rgb * ModelTint() * (1.0 - fog) * (1.0 - look.a);
    vec3 toCamera = normalize(_CameraPosition - world);
    vec3 ambient = AmbientLight(normal);
#ifdef SHADOWS
    vec3 sunColor = albedo * _LightColor * max(dot(normal, _LightDirection), 0.0);
    vColor = vec4(albedo * ambient, surface.a);
#else
    vec3 lightDirection = _LightDirection;
    vec3 lightColor = _LightColor;
    if (dot(_ModelLightDir, _ModelLightDir) > 0.0) {
        lightDirection = _ModelLightDir.w > 0.5 ? normalize(_ModelLightDir.xyz - world) : normalize(_ModelLightDir.xyz);
        lightColor = _ModelLightColor.rgb;
    }
    vColor = vec4(ToonLight(albedo, normal, toCamera, lightDirection, lightColor, ambient), surface.a);
#endif
    vGlow = mix(_EmissionColor, _FogColor, fog) * (1.0 - look.a) + look.rgb * look.a;
#ifdef SHADOWS
    vSunColor = sunColor;
    vShadowPoint = ShadowPoint(world, normal);
#endif
#ifdef TEXTURE
    vUv = Tiled(aUv, _MainTex_ST);
#endif
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 color = vColor;
#ifdef SHADOWS
    color.rgb += vSunColor * Sunlight(vShadowPoint);
#endif
    oColor = SurfaceColor(color) + vec4(vGlow, 0.0);
}
#endif
