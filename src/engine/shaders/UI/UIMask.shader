// Draws no colour: it writes _Stencil wherever its graphic is not transparent.
queue Transparent
texture _MainTex white
float _Stencil 1
// A canvas clears this under one of its own stencil masks, whose bits would otherwise be lost.
float _StencilWriteMask 255

[pass]
zwrite Off
cull Off
colormask 0
stencil ref [_Stencil] comp Always pass Replace writemask [_StencilWriteMask]

[shared]
varying vec2 vUv;

[vertex]
void main() {
    vUv = aUv0;
    gl_Position = ToClip(aPosition);
}

[fragment]
void main() {
    outColor = texture(_MainTex, vUv);
    if (outColor.a < 0.004) discard;
}
