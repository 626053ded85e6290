texture _BaseMap white
color _BaseColor 1 1 1 1
color _Color 1 1 1 1  // A further tint, which colour tweens drive.
float _Cutoff 0.5
float _Cull 2
float _Smoothness 0.25
float _Metallic 0
texture _EmissionMap white
color _EmissionColor 0 0 0 1

[pass UniversalForward]
cull [_Cull]

[shared]
#include "Lighting.glsl"
#include "Surface.glsl"

[fragment]
#include "LitSurface.glsl"

vec4 Paint(vec4 base) {
    return vec4(LitColor(base.rgb), 1.0);
}
