// A label with an outline. Each quad is wider than its glyph, which lies from aUv1 to aUv2 in the font's texture.
queue Transparent
texture _MainTex white
color _Color 1 1 1 1
color _OutlineColor 1 1 1 1
float _OutlineWidth 0
// With _Gray, _Saturation is the share of the colour that is left.
float _Gray 0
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
varying vec2 vPlace;
flat varying vec4 vGlyph;
// The width in texture coordinates, as a corner of the quad shows it; 0 where a mask has cut the corner off.
flat varying float vReach;

[vertex]
void main() {
    PassGraphic();
    vPlace = aPosition.xy;
    vGlyph = vec4(aUv1, aUv2);
    vec2 margin = max(aUv1 - aUv0, aUv0 - aUv2);
    vReach = abs(margin.x - margin.y) < 1e-5 ? margin.x : 0.0;
}

[fragment]
const int kDirections = 12;

// Its neighbours in the texture do not show.
vec4 Glyph(vec2 uv) {
    bool inside = all(greaterThan(uv, vGlyph.xy)) && all(lessThan(uv, vGlyph.zw));
    return inside ? textureLod(_MainTex, uv, 0.0) : vec4(0.0);
}

vec4 Outlined() {
    float uvPerUnit = length(dFdx(vUv)) / max(length(dFdx(vPlace)), 1e-6);
    float reach = vReach > 0.0 ? vReach : _OutlineWidth * uvPerUnit;
    vec4 face = Glyph(vUv);
    float cover = face.a;
    for (int i = 0; i < kDirections; ++i) {
        float angle = 6.2831853 * float(i) / float(kDirections);
        // The inner ring fills what thin strokes would leave open under a wide outline.
        vec2 offset = vec2(cos(angle), sin(angle)) * reach;
        cover = max(cover, Glyph(vUv + offset).a);
        if (_OutlineWidth > 1.5) cover = max(cover, Glyph(vUv + offset / 2.0).a);
    }
    float alpha = face.a + cover * _OutlineColor.a * (1.0 - face.a);
    return vec4(mix(_OutlineColor.rgb, face.rgb * vColor.rgb, face.a / max(alpha, 1e-4)), alpha * vColor.a);
}

void main() {
    vec4 color = _OutlineWidth > 0.0 ? Outlined() : texture(_MainTex, vUv) * vColor;
    Output(Desaturate(color, _Gray > 0.5 ? _Saturation : 1.0));
}
