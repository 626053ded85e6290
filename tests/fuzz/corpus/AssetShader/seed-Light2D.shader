// A flat round light on a quad that is mirrored in y, dark beyond the distances that "Light2DRays" found.
queue Transparent
texture _MainTex white
texture _ShadowTex white
color _Color 1 1 1 1
vector _Resolution 128 128 0 0

[pass]
blend SrcAlpha One
zwrite Off
cull Off

[shared]
#include "Textured.glsl"

[fragment]
float Reaches(float turn, float away) {
    float reach = textureLod(_ShadowTex, vec2(turn, 0.5), 0.0).r;
    return 1.0 - smoothstep(reach, reach + 4.0 / _Resolution.y, away);
}

void main() {
    vec2 place = (vUv * 2.0 - 1.0) * vec2(1.0, -1.0);
    float away = length(place);
    float turn = atan(place.y, place.x) / 6.2831853 + 0.5;
    // The shadow's edge softens with the distance.
    float spread = _ShadowTex_TexelSize.x * away * 0.5;
    float lit = 0.5 * Reaches(turn, away) + 0.25 * (Reaches(turn - spread, away) + Reaches(turn + spread, away));
    outColor = texture(_MainTex, vUv) * _Color * vec4(1.0, 1.0, 1.0, lit * (1.0 - smoothstep(0.0, 1.0, away)));
}
