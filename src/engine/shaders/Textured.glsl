// The vertex stage of a shader that needs only a place in "_MainTex" and the vertex colour.
varying vec2 vUv;
varying vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = Place(aUv0, _MainTex_ST);
    vColor = aColor;
    gl_Position = ToClip(aPosition);
}
#endif
