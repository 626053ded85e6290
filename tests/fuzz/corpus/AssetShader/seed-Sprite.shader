queue Transparent
texture _MainTex white
color _Color 1 1 1 1

[pass]
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
cull Off

[shared]
#include "Textured.glsl"

[fragment]
void main() {
    outColor = texture(_MainTex, vUv) * vColor * _Color;
}
