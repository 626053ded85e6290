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
void main() {
    float field = texture(_MainTex, vUv).a;
    float blur = clamp(fwidth(field) * 0.6, 0.001, 0.5);
    outColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - blur, 0.5 + blur, field));
}
