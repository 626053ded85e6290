// Reduces a picture of shadow casters to one row: for each angle, how far the light gets from the middle, 0 to 1.
texture _MainTex clear
vector _Resolution 128 128 0 0

[pass]

[shared]
#include "Textured.glsl"

[fragment]
void main() {
    float angle = (vUv.x * 2.0 - 1.0) * 3.14159265;
    vec2 toEdge = vec2(cos(angle), sin(angle)) * 0.5;
    float stride = 2.0 / clamp(_Resolution.y, 2.0, 2048.0);
    float reach = 0.0;
    while (reach < 1.0 && textureLod(_MainTex, 0.5 + toEdge * reach, 0.0).a < 0.5) reach += stride;
    outColor = vec4(vec3(reach), 1.0);
}
