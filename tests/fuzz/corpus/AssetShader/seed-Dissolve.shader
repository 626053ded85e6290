// For graphics and renderers alike.
queue Transparent
texture _MainTex white
color _Color 1 1 1 1
// From 0, whole, to 1, gone.
float _N_mask 0
// Patches across the texture.
float _NoiseScale 12
color _EdgeColor 1 0.6 0.2 1
float _EdgeWidth 0.06
float _ZWrite 0
float _Cull 0
float _Stencil 0
float _StencilComp 0
float _StencilReadMask 255

[pass]
blend SrcAlpha OneMinusSrcAlpha
zwrite [_ZWrite]
cull [_Cull]
stencil ref [_Stencil] comp [_StencilComp] readmask [_StencilReadMask] writemask 0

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
float Chance(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 point) {
    vec2 cell = floor(point), t = smoothstep(0.0, 1.0, fract(point));
    return mix(mix(Chance(cell), Chance(cell + vec2(1, 0)), t.x),
               mix(Chance(cell + vec2(0, 1)), Chance(cell + vec2(1, 1)), t.x), t.y);
}

void main() {
    outColor = texture(_MainTex, Place(vUv, _MainTex_ST)) * vColor;
    // The edge starts below all the noise, so that nothing glows at 0.
    float left = Noise(vUv * _NoiseScale) - mix(-_EdgeWidth, 1.0, _N_mask);
    if (left < 0.0) discard;
    if (left < _EdgeWidth) outColor.rgb = mix(outColor.rgb, _EdgeColor.rgb, _EdgeColor.a);
}
