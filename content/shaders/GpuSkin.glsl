// Crowds whose vertices move by baked animation: _AnimMap holds, for each frame (a column) and vertex (three rows from
// _BlockStartY on), the position as high and low bytes over the box _AnimBox (its lowest corner and its size) and the
// normal. _TimeFrame is the column, fractional between frames; the frame after a clip's last repeats its first.
// _Color tints each member; the light is the models' toon light.
#include "include/Lighting.inc"
#include "include/Look.inc"
#pragma property vec4 _Color 1 1 1 1
#pragma texture _AnimMap black
#pragma property vec4 _AnimBox -0.8 -0.2 -0.8 1.6
#pragma property float _TimeFrame 0
#pragma property float _BlockStartY 0

varying vec4 vColor;
varying vec3 vGlow;

#ifdef VERTEX
vec3 Texel(int column, int row) {
    return texelFetch(_AnimMap, ivec2(column, row), 0).rgb;
}

void Baked(int column, out vec3 position, out vec3 normal) {
    int row = int(_BlockStartY) + 3 * gl_VertexID;
    vec3 stored = (Texel(column, row) * 255.0 * 256.0 + Texel(column, row + 1) * 255.0) / 65535.0;
    position = _AnimBox.xyz + stored * _AnimBox.w;
    normal = Texel(column, row + 2) * 2.0 - 1.0;
}

void main() {
    int column = int(floor(_TimeFrame));
    vec3 position0, normal0, position1, normal1;
    Baked(column, position0, normal0);
    Baked(column + 1, position1, normal1);
    float between = fract(_TimeFrame);
    vec3 local = mix(position0, position1, between);
    vec3 world = (_ObjectToWorld * vec4(local, 1.0)).xyz;
    vec3 normal = normalize(mat3(_ObjectToWorld) * mix(normal0, normal1, between));
    float fog = FogAmount(world);
    vec4 surface = aColor * _Color;
    vec3 albedo = surface.rgb * ModelTint() * (1.0 - fog);
    vec3 toCamera = normalize(_CameraPosition - world);
    vColor = vec4(ToonShade(albedo, normal, toCamera, _LightDirection, _LightColor, AmbientLight(normal),
                            _GlobalModelShadeMapMulty.rgb, _GlobalModelShadeColor.rgb), surface.a);
    vColor.rgb += albedo * LocalLight(world, normal);
    vGlow = _FogColor * fog;
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = vColor + vec4(vGlow, 0.0);
}
#endif
