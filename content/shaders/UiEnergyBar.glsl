// A value bar drawn by the material rather than by its picture: a rounded bar from the left edge up to the smaller of
// "_Life_energy" (the drawn value) and "_Hurt_energy" (the target), and beyond it, up to the larger, the part that is
// about to drain in the hurt colour. Both are fractions of the bar. The picture's own coordinates come in the second
// set (UiImageKeepUv), so any sprite in simple mode will do; only its place is used.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma property float _Life_energy 0
#pragma property float _Hurt_energy 0
#pragma property vec4 _HurtColor 1 1 1 0.7
#pragma texture _MainTex white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

varying vec4 vColor;
varying vec2 vSpriteUv;

#ifdef VERTEX
void main() {
    vColor = aColor * _Color;
    vSpriteUv = aUv1.xy;
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
// How much of the pixel a bar with round ends covers that starts at the left edge and is `reach` pixels long.
float Coverage(vec2 pixel, vec2 size, float reach) {
    if (reach <= 0.0)
        return 0.0;
    float radius = size.y * 0.5;
    float right = max(reach - radius, radius);
    vec2 nearest = vec2(clamp(pixel.x, radius, right), radius);
    float inside = clamp(radius - length(pixel - nearest) + 0.5, 0.0, 1.0);
    return inside * clamp(reach - pixel.x + 0.5, 0.0, 1.0);
}

void main() {
    vec2 size = 1.0 / max(fwidth(vSpriteUv), vec2(1e-6));
    vec2 pixel = vSpriteUv * size;
    float life = clamp(_Life_energy, 0.0, 1.0);
    float hurt = clamp(_Hurt_energy, 0.0, 1.0);
    float solid = Coverage(pixel, size, min(life, hurt) * size.x);
    float draining = Coverage(pixel, size, max(life, hurt) * size.x);
    vec4 color = vec4(_HurtColor.rgb, _HurtColor.a * vColor.a * draining);
    oColor = mix(color, vColor, solid);
}
#endif
