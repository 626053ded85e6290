// The post-processing pass.
texture _MainTex white
vector _Grading 1 1 1 0  // Exposure, contrast, saturation, vignette.
float _KeepsAlpha 0

[pass]

[shared]
#include "Textured.glsl"

[fragment]
void main() {
    vec4 source = texture(_MainTex, vUv);
    vec2 fromMiddle = vUv - 0.5;
    float light = _Grading.x * max(1.0 - _Grading.w * 2.0 * dot(fromMiddle, fromMiddle), 0.0);
    vec3 color = (source.rgb * sqrt(light) - 0.5) * _Grading.y + 0.5;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, _Grading.z);
    outColor = vec4(color, mix(1.0, source.a, _KeepsAlpha));
}
