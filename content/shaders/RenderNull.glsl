// Draws nothing: the skinned mesh behind a baked soft body wears it, so that only the bake is seen.
#include "include/Common.inc"
#pragma colorwrite Off
#pragma zwrite Off

#ifdef VERTEX
void main() {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = vec4(0.0);
}
#endif
