// The texture's alpha is the distance to the glyph's edge, which lies at one half.
queue Transparent
texture _MainTex white
color _Color 1 1 1 1

[pass]
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
cull Off

[shared]
varying vec2 vUv;
varying vec4 vColor;

[vertex]
void main() {
    vUv = aUv0;
    vColor = aColor * _Color;
    gl_Position = ToClip(aPosition);
}

[fragment]
float Coverage(vec2 uv, float blur) {
    return smoothstep(0.5 - blur, 0.5 + blur, texture(_MainTex, uv).a);
}

void main() {
    // Four samples on a turned grid keep the thin strokes of a far text from breaking up.
    vec2 across = dFdx(vUv) / 8.0;
    vec2 up = dFdy(vUv) / 8.0;
    vec2 first = across + 3.0 * up;
    vec2 second = 3.0 * across - up;
    // The field changes by a twelfth from texel to texel; each sample stands for half a pixel.
    float blur = clamp((length(across) + length(up)) * _MainTex_TexelSize.z / 8.0, 0.001, 0.25);
    float coverage = Coverage(vUv + first, blur) + Coverage(vUv - first, blur) + Coverage(vUv + second, blur) +
                     Coverage(vUv - second, blur);
    outColor = vec4(vColor.rgb, vColor.a * coverage / 4.0);
}
