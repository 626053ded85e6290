queue Transparent
texture _MainTex white
color _TintColor 1 1 1 1
// 10 covers what lies behind; 1 adds to it.
float _DstBlend 10
// With VESSA_UI_CLIP_RECT: the world x and y of the lower left and upper right corners of what is shown.
vector _ClipRect 0 0 0 0
float _Stencil 0
float _StencilComp 0
float _StencilReadMask 255

[pass]
blend SrcAlpha [_DstBlend]
zwrite Off
cull Off
stencil ref [_Stencil] comp [_StencilComp] readmask [_StencilReadMask] writemask 0

[shared]
varying vec2 vUv;
varying vec2 vWorld;
varying vec4 vColor;

[vertex]
void main() {
    vUv = Place(aUv0, _MainTex_ST);
    vWorld = ToWorld(aPosition).xy;
    vColor = aColor * _TintColor;
    gl_Position = ToClip(aPosition);
}

[fragment]
void main() {
    outColor = texture(_MainTex, vUv) * vColor;
#ifdef VESSA_UI_CLIP_RECT
    if (any(lessThan(vWorld, _ClipRect.xy)) || any(greaterThan(vWorld, _ClipRect.zw))) discard;
#endif
}
