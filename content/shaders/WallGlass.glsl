// The glass that shows where a wall of the battle stands. It is drawn a little behind where it lies: a house wall of the
// map's art is as big as its glass, and where the two faces meet the art shows clean instead of striped by the two
// taking the same depth by turns.
#include "Unlit.glsl"
#pragma zoffset 4
