queue Transparent
texture _MainTex white
color _Color 1 1 1 1
// With _Gray, _Saturation is the share of the colour that is left.
float _Gray 1
float _Saturation 0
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
#include "UI/Graphic.glsl"

[vertex]
void main() {
    PassGraphic();
}

[fragment]
void main() {
    Output(Desaturate(texture(_MainTex, vUv) * vColor, _Gray > 0.5 ? _Saturation : 1.0));
}
