// Afterimages and shadow clones: a see-through copy of a pose. _MainTexStrength mixes the model's own colours (and
// _MainTex) into _Color; _FresnelColorStrength brightens the rim in _Color, sharper with a higher _FresnelStrength.
// The alpha of _Color fades the whole copy, as the trails' gradients do.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 0 1 1
#pragma property float _Alpha 0.5
#pragma property float _FresnelStrength 0
#pragma property float _FresnelColorStrength 0
#pragma property float _MainTexStrength 0
#pragma texture _MainTex white
#pragma property float _SrcColorBlend 5
#pragma property float _DstColorBlend 10
#pragma property float _ZWrite 0
#pragma blend [_SrcColorBlend] [_DstColorBlend]
#pragma zwrite [_ZWrite]

varying vec4 vColor;
varying vec2 vUv;
varying float vRim;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vec3 toCamera = normalize(_CameraPosition - world);
    float facing = 1.0 - max(dot(WorldNormal(), toCamera), 0.0);
    vRim = pow(facing, max(_FresnelStrength, 1.0)) * _FresnelColorStrength;
    vColor = aColor;
    vUv = aUv;
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 own = vColor.rgb;
    if (_MainTexStrength > 0.0)
        own *= texture(_MainTex, vUv).rgb;
    vec3 color = mix(_Color.rgb, own * mix(vec3(1.0), _Color.rgb, 0.5), clamp(_MainTexStrength, 0.0, 1.0));
    color += _Color.rgb * vRim + vec3(vRim * 0.35);
    oColor = vec4(color, clamp(_Alpha * _Color.a * (1.0 + vRim), 0.0, 1.0));
}
#endif
