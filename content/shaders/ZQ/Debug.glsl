// The flat _Color of developer views, such as the map editor's walkable ground and its border lines.
#include "../include/Common.inc"
#include "../include/Surface.inc"

#ifdef VERTEX
void main() {
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = SurfaceColor(_Color);
}
#endif
