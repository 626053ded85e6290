queue Transparent
texture _BaseMap white
color _BaseColor 1 1 1 1
color _Color 1 1 1 1  // A further tint, which colour tweens drive.
float _Cutoff 0.5
float _Cull 2

[pass UniversalForward]
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
cull [_Cull]

[shared]
#include "Lighting.glsl"
#include "Surface.glsl"

[fragment]
vec4 Paint(vec4 base) {
    return base;
}
