// Vertex colour times _Color, without light or fog.
#include "include/Common.inc"
#include "include/Surface.inc"

varying vec4 vColor;

#ifdef VERTEX
void main() {
    vColor = aColor * _Color;
#ifdef TEXTURE
    vUv = Tiled(aUv, _MainTex_ST);
#endif
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = SurfaceColor(vColor);
}
#endif
