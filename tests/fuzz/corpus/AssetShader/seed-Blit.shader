texture _MainTex white

[pass]

[shared]
#include "Textured.glsl"

[fragment]
void main() {
    outColor = texture(_MainTex, vUv);
}
