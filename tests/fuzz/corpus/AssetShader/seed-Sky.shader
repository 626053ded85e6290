queue Background
color _SkyColor 0.3 0.53 0.88 1
color _HorizonColor 0.78 0.85 0.93 1
color _GroundColor 0.62 0.66 0.7 1
float _SunSize 0.04  // Its radius, in radians.

[pass]

[shared]
#include "Lighting.glsl"
varying vec3 vDirection;

[vertex]
void main() {
    vDirection = aPosition;
    vec4 clip = ToClip(aPosition);
    gl_Position = vec4(clip.xy, clip.w * 0.999999, clip.w);
}

[fragment]
void main() {
    vec3 direction = normalize(vDirection);
    float low = 1.0 - abs(direction.y);
    vec3 color = mix(direction.y > 0.0 ? _SkyColor.rgb : _GroundColor.rgb, _HorizonColor.rgb, low * low * low);

    float fromSun = distance(direction, uToMainLight.xyz) / max(_SunSize, 1e-5);
    float glare = 1.0 - smoothstep(0.85, 1.0, fromSun) + 0.4 / (1.0 + 0.03 * fromSun * fromSun);
    color += min(uMainLightColor.rgb, 1.0) * glare * smoothstep(-0.02, 0.02, direction.y) * (1.0 - color);

    // A trace of noise hides the gradient's bands.
    float noise = fract(dot(gl_FragCoord.xy, vec2(0.754877, 0.569840))) - 0.5;
    outColor = vec4(color + noise / 255.0, 1.0);
}
