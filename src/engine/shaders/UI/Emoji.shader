// A label whose quads show the font, or a cell of the emoji atlas where they have second texture coordinates.
queue Transparent
texture _MainTex white
color _Color 1 1 1 1
texture _EmojiTex white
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
varying vec2 vEmojiUv;

[vertex]
void main() {
    PassGraphic();
    vEmojiUv = aUv1;
}

[fragment]
void main() {
    vec4 glyph = texture(_MainTex, vUv) * vColor;
    vec4 emoji = texture(_EmojiTex, vEmojiUv) * vec4(1.0, 1.0, 1.0, vColor.a);
    Output(vEmojiUv == vec2(0.0) ? glyph : emoji);
}
