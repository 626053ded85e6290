// An overlay with a hole: a rectangle, or the circle around it.
queue Transparent
texture _MainTex white
color _Color 1 1 1 1
// The lower left and upper right corners, in the root canvas's space.
vector _MaskRect 0 0 0 0
float _IsCircleMask 0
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
varying vec2 vPlace;

[vertex]
void main() {
    PassGraphic();
    vPlace = aPosition.xy;
}

[fragment]
void main() {
    vec2 extents = abs(_MaskRect.zw - _MaskRect.xy) / 2.0;
    vec2 offset = abs(vPlace - (_MaskRect.xy + _MaskRect.zw) / 2.0);
    vec2 beyond = offset - extents;
    float outside = _IsCircleMask > 0.5 ? length(offset) - length(extents) : max(beyond.x, beyond.y);
    float pixel = max(length(dFdx(vPlace)), 1e-6);
    float cover = extents == vec2(0.0) ? 1.0 : clamp(outside / pixel + 0.5, 0.0, 1.0);
    Output(texture(_MainTex, vUv) * vColor * vec4(1.0, 1.0, 1.0, cover));
}
