// The sRGB colour of a lit surface.
vec3 LitColor(vec3 base) {
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 color = Shade(Surface(vPosition, normal, ToLinear(base), _Smoothness, _Metallic));
#ifdef _EMISSION
    color += ToLinear(texture(_EmissionMap, vUv).rgb * _EmissionColor.rgb);
#endif
    return ToGamma(Shoulder(color));
}
