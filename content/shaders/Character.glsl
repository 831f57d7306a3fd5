// A character: the lit surface, whose vertex colours' alpha names the dye slot that tints them (0 the first, 1/3 the
// second, 2/3 the third, 1 none). Each slot has a diffuse, a specular and a shade colour, which the outfit's dyes set.
#include "include/Lighting.inc"
#include "include/Surface.inc"
#include "include/Look.inc"
// UIMODEL shows the character in a menu, by the menu's own light and ambient, out of the scene's fog and shadow.
#pragma keywords SHADOWS UIMODEL
#pragma property vec3 _EmissionColor 0 0 0
#pragma property vec4 _ColorR 1 1 1 1
#pragma property vec4 _ColorG 1 1 1 1
#pragma property vec4 _ColorB 1 1 1 1
#pragma property vec4 _SpecColorR 1 1 1 1
#pragma property vec4 _SpecColorG 1 1 1 1
#pragma property vec4 _SpecColorB 1 1 1 1
#pragma property vec4 _ShadeColorR 1 1 1 1
#pragma property vec4 _ShadeColorG 1 1 1 1
#pragma property vec4 _ShadeColorB 1 1 1 1
// A light of this model's own, which overrides the sun while it is set.
#pragma property vec4 _ModelLightColor 0 0 0 0
#pragma property vec4 _ModelLightDir 0 0 0 0
#pragma property vec4 _ModelShadeColor 0 0 0 0
#pragma property vec4 _ModelShadeMapMulty 0 0 0 0

uniform vec4 _UIModelAmb;
uniform vec4 _UIModelLightColor;
uniform vec4 _UIModelLightDir;

varying vec4 vColor;
varying vec3 vGlow; // what is added whatever the texture holds
#ifdef SHADOWS
varying vec3 vSunColor;
varying vec3 vShadowPoint;
#endif

#ifdef VERTEX
// The dye of the vertex's slot: diffuse, specular and shade; white for a vertex of no slot.
void Dye(float slot, out vec3 diffuse, out vec3 specular, out vec3 shade) {
    diffuse = vec3(1.0);
    specular = vec3(1.0);
    shade = vec3(1.0);
    if (slot < 0.17) {
        diffuse = _ColorR.rgb;
        specular = _SpecColorR.rgb;
        shade = _ShadeColorR.rgb;
    } else if (slot < 0.5) {
        diffuse = _ColorG.rgb;
        specular = _SpecColorG.rgb;
        shade = _ShadeColorG.rgb;
    } else if (slot < 0.83) {
        diffuse = _ColorB.rgb;
        specular = _SpecColorB.rgb;
        shade = _ShadeColorB.rgb;
    }
}

void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
#ifdef UIMODEL
    float fog = 0.0;
    vec4 look = vec4(0.0);
#else
    float fog = FogAmount(world);
    vec4 look = LookFog(world, distance(world, _CameraPosition));
#endif
    vec3 diffuse, specular, shade;
    Dye(aColor.a, diffuse, specular, shade);
    vec4 surface = vec4(aColor.rgb * diffuse, 1.0) * _Color;
    vec3 albedo = surface.rgb * ModelTint() * (1.0 - fog) * (1.0 - look.a);
    vec3 toCamera = normalize(_CameraPosition - world);
    // The side away from the sun leans toward the dye's shade colour, and a glancing view toward its specular one.
#ifdef UIMODEL
    vec3 ambient = _UIModelAmb.rgb * mix(vec3(1.0), shade, 0.35);
#else
    vec3 ambient = AmbientLight(normal) * mix(vec3(1.0), shade, 0.35);
#endif
    float glance = pow(1.0 - max(dot(normal, toCamera), 0.0), 3.0);
    vec3 sheen = specular * diffuse * glance * 0.25 * (1.0 - fog);
    vec3 lightDirection = _LightDirection;
    vec3 lightColor = _LightColor;
#ifdef UIMODEL
    lightDirection = normalize(_UIModelLightDir.xyz);
    lightColor = _UIModelLightColor.rgb;
#endif
    if (dot(_ModelLightDir, _ModelLightDir) > 0.0) {
        lightDirection = _ModelLightDir.w > 0.5 ? normalize(_ModelLightDir.xyz - world) : normalize(_ModelLightDir.xyz);
        lightColor = _ModelLightColor.rgb;
    }
    vColor = vec4(ToonLight(albedo, normal, toCamera, lightDirection, lightColor, ambient) + sheen, surface.a);
#if defined(SHADOWS) && !defined(UIMODEL)
    // The shadow map decides per pixel how much of the light's part stays.
    vec3 shaded = ToonShadeReached(albedo, normal, toCamera, lightDirection, lightColor, ambient,
                                   _GlobalModelShadeMapMulty.rgb, _GlobalModelShadeColor.rgb, 0.0) + sheen;
    vec3 sunColor = vColor.rgb - shaded;
    vColor.rgb = shaded;
#endif
#ifndef UIMODEL
    vColor.rgb += albedo * LocalLight(world, normal);
#endif
    vGlow = mix(_EmissionColor, _FogColor, fog) * (1.0 - look.a) + look.rgb * look.a;
#if defined(SHADOWS) && !defined(UIMODEL)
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
#if defined(SHADOWS) && !defined(UIMODEL)
    color.rgb += vSunColor * Sunlight(vShadowPoint);
#endif
    oColor = SurfaceColor(color) + vec4(vGlow, 0.0);
}
#endif
