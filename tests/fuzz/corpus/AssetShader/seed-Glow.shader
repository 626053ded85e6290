queue Transparent
texture _MainTex white
color _TintColor 1 1 1 1

[pass]
blend SrcAlpha One
zwrite Off
cull Off

[shared]
#include "Textured.glsl"

[fragment]
void main() {
    outColor = texture(_MainTex, vUv) * vColor * _TintColor;
}
