// Lit like any surface, and marks its pixels with 1 in the stencil for the screen passes that read it.
#include "Lit.glsl"
#pragma stencil Always 1 Replace
