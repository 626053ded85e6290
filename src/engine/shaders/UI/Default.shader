queue Transparent
texture _MainTex white
color _Color 1 1 1 1
// A canvas sets these for a stencil mask and for what lies under one.
float _Stencil 0
float _StencilComp 0
float _StencilOp 0
float _StencilReadMask 255
float _StencilWriteMask 0
float _MaskMode 0

[pass]
blend SrcAlpha OneMinusSrcAlpha
zwrite Off
cull Off
stencil ref [_Stencil] comp [_StencilComp] pass [_StencilOp] readmask [_StencilReadMask] writemask [_StencilWriteMask]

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
    outColor = texture(_MainTex, vUv) * vColor;
    // 1 is a mask that is seen, 2 one that is not.
    if (_MaskMode > 0.5 && outColor.a < 0.004) discard;
    if (_MaskMode > 1.5) outColor = vec4(0.0);
}
