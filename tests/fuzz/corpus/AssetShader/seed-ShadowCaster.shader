// The shadow of a material whose shader has no such pass. It is drawn with that material's values.
texture _BaseMap white
float _Cutoff 0.5

[pass ShadowCaster]
cull [_Cull]

[shared]
varying vec2 vUv;

[vertex]
void main() {
    vUv = Place(aUv0, _BaseMap_ST);
    gl_Position = ToClip(aPosition);
}

[fragment]
void main() {
#ifdef _ALPHATEST_ON
    if (texture(_BaseMap, vUv).a < _Cutoff) discard;
#endif
}
