// Depth alone, as the light sees it.
#include "include/Common.inc"
#pragma colorwrite Off
#pragma zoffset 2

#ifdef VERTEX
void main() {
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {}
#endif
