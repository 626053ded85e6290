// What the shaders of graphics share. Each has the properties of UI/Default.
varying vec2 vUv;
varying vec4 vColor;

#ifdef VERTEX
void PassGraphic() {
    vUv = aUv0;
    vColor = aColor * _Color;
    gl_Position = ToClip(aPosition);
}
#else
vec4 Desaturate(vec4 color, float saturation) {
    return vec4(mix(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.rgb, saturation), color.a);
}

void Output(vec4 color) {
    // 1 is a stencil mask that is seen, 2 one that is not.
    if (_MaskMode > 0.5 && color.a < 0.004) discard;
    outColor = _MaskMode > 1.5 ? vec4(0.0) : color;
}
#endif
