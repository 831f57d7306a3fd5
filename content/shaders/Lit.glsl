// Vertex colour times _Color under the sun, the ambient light and the fog, all worked out per vertex.
#include "include/Lighting.inc"
#include "include/Surface.inc"
#include "include/Look.inc"
// UIMODEL lights a model shown in a menu by the menu's own light and ambient instead of the scene's. Only what comes near
// the eye (NEAR_EYE) may dither away, as the discard would cost every other pixel its early depth test; only what has a
// lightmap (LIGHTMAP) or a reflection probe (REFLECTION_PROBE) pays for reading them.
// FUR sways a tuft sideways by the first part of _FurForce, the more the higher above its root a vertex stands.
#pragma keywords SHADOWS UIMODEL NEAR_EYE LIGHTMAP REFLECTION_PROBE FUR
#pragma property vec4 _FurForce 0 0 0 0
#pragma property vec3 _EmissionColor 0 0 0
// How much of the surroundings that a reflection probe saw the surface mirrors.
#pragma property float _Reflectivity 0
// A light of this model's own, with its shade colours, which overrides the sun while it is set.
#pragma property vec4 _ModelLightColor 0 0 0 0
#pragma property vec4 _ModelLightDir 0 0 0 0
#pragma property vec4 _ModelShadeColor 0 0 0 0
#pragma property vec4 _ModelShadeMapMulty 0 0 0 0

// The main light of the scene, where one publishes itself; the sun otherwise.
uniform vec4 _MainLtDir;
uniform vec4 _MainLtColor;
uniform vec4 _UIModelAmb;
uniform vec4 _UIModelLightColor;
uniform vec4 _UIModelLightDir;

varying vec4 vColor;
varying vec3 vGlow; // what is added whatever the texture holds
varying float vCameraDistance;
varying vec3 vNormal;
varying vec2 vLightmapUv;
varying vec3 vMirrored;
#ifdef SHADOWS
varying vec3 vSunColor;
varying vec3 vShadowPoint;
#endif

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
#ifdef FUR
    world.x += _FurForce.x * max(aPosition.y + 0.5, 0.0);
#endif
    vec3 normal = WorldNormal();
    float fog = FogAmount(world);
    vec4 look = LookFog(world, distance(world, _CameraPosition));
    vec4 surface = aColor * _Color;
    vec3 albedo = surface.rgb * ModelTint() * (1.0 - fog) * (1.0 - look.a);
    vec3 toCamera = normalize(_CameraPosition - world);
    vec3 ambient = AmbientLight(normal);
    vec3 lightDirection = _LightDirection;
    vec3 lightColor = _LightColor;
    if (dot(_MainLtDir, _MainLtDir) > 0.0)
        lightDirection = -normalize(_MainLtDir.xyz);
    if (dot(_MainLtColor.rgb, _MainLtColor.rgb) > 0.0)
        lightColor = _MainLtColor.rgb;
#ifdef UIMODEL
    ambient = _UIModelAmb.rgb;
    lightDirection = normalize(_UIModelLightDir.xyz);
    lightColor = _UIModelLightColor.rgb;
#endif
    vec3 shadeMapMulty = _GlobalModelShadeMapMulty.rgb;
    vec3 shadeColor = _GlobalModelShadeColor.rgb;
    if (dot(_ModelLightDir, _ModelLightDir) > 0.0) {
        lightDirection = _ModelLightDir.w > 0.5 ? normalize(_ModelLightDir.xyz - world) : normalize(_ModelLightDir.xyz);
        lightColor = _ModelLightColor.rgb;
        shadeMapMulty = _ModelShadeMapMulty.rgb;
        shadeColor = _ModelShadeColor.rgb;
    }
    vColor = vec4(ToonShade(albedo, normal, toCamera, lightDirection, lightColor, ambient, shadeMapMulty, shadeColor),
                  surface.a);
#ifdef SHADOWS
    // The shadow map decides per pixel how much of the light's part stays.
    vec3 shaded = ToonShadeReached(albedo, normal, toCamera, lightDirection, lightColor, ambient, shadeMapMulty,
                                   shadeColor, 0.0);
    vec3 sunColor = vColor.rgb - shaded;
    vColor.rgb = shaded;
#endif
#ifndef UIMODEL
    vColor.rgb += albedo * LocalLight(world, normal);
#endif
    vGlow = mix(_EmissionColor, _FogColor, fog) * (1.0 - look.a) + look.rgb * look.a;
    vCameraDistance = distance(world, _CameraPosition);
    vNormal = normal;
    vLightmapUv = LightmapUv(world);
    vMirrored = reflect(-toCamera, normal);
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
#ifdef NEAR_EYE
    if (DitheredAway(vCameraDistance))
        discard;
#endif
    vec4 color = vColor;
#ifdef SHADOWS
    color.rgb += vSunColor * Sunlight(vShadowPoint);
#endif
#ifdef LIGHTMAP
    color.rgb *= BakedLight(vLightmapUv, normalize(vNormal));
#endif
#ifdef REFLECTION_PROBE
    // Up to an intensity of 1 the probe's picture covers more of the surface, so that scaling the probes down fades
    // the reflection out evenly; beyond 1 it grows brighter.
    if (_Reflectivity > 0.0) {
        float covered = _Reflectivity * clamp(_ReflectionIntensity, 0.0, 1.0);
        color.rgb = mix(color.rgb, Reflection(vMirrored) * max(_ReflectionIntensity, 1.0), covered);
    }
#endif
    oColor = SurfaceColor(color) + vec4(vGlow, 0.0);
}
#endif
