// One direction of a Gaussian blur: nine taps that lie "_offset" texels apart, read as five.
texture _MainTex white
vector _offset 0 0 0 0

[pass]

[shared]
#include "Textured.glsl"

[fragment]
vec4 Pair(float taps) {
    vec2 away = _offset.xy * _MainTex_TexelSize.xy * taps;
    return texture(_MainTex, vUv + away) + texture(_MainTex, vUv - away);
}

void main() {
    outColor = texture(_MainTex, vUv) * 0.227027 + Pair(1.384615) * 0.316216 + Pair(3.230769) * 0.0702705;
}
