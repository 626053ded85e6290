// Both stages of the lit and the unlit shaders. They define `Paint`, which turns the base colour into what is seen.
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vPosition;
varying vec3 vNormal;

#ifdef VERTEX
void main() {
    vUv = Place(aUv0, _BaseMap_ST);
    vColor = aColor * _BaseColor * _Color;
    vPosition = ToWorld(aPosition);
    vNormal = NormalToWorld(aNormal);
    gl_Position = uWorldToClip * vec4(vPosition, 1.0);
}
#else
vec4 Paint(vec4 base);

void main() {
    vec4 base = texture(_BaseMap, vUv) * vColor;
#ifdef _ALPHATEST_ON
    if (base.a < _Cutoff) discard;
#endif
    vec4 color = Paint(base);
    outColor = vec4(Fogged(color.rgb, vPosition), color.a);
}
#endif
