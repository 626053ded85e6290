// Puts a finished picture on the screen.
texture _MainTex white
texture _BlitTex black

[pass]

[shared]
#include "Textured.glsl"

[fragment]
void main() {
    outColor = vec4(texture(_BlitTex, vUv).rgb, 1.0);
}
