// Lights, shadows and fog. Colours are linear, except the fog's. The renderer sets the two keywords.
struct FurtherLight {
    vec4 position;  // w: 1 / range², or 0 for a directional light.
    vec4 color;     // w: its cookie's tile, or -1.
    vec4 forward;   // w: the cosine of half a spot light's cone; below -1 for other lights.
    vec4 right;     // w: 1 / the tangent of that angle.
};

const int kMaxFurtherLights = 16;

layout(std140) uniform Lighting {
    vec4 uToMainLight;
    vec4 uMainLightColor;
    vec4 uAmbientSky;
    vec4 uAmbientEquator;
    vec4 uAmbientGround;
    vec4 uFogColor;
    vec4 uFogRange;  // The start, and 1 / the length.
    mat4 uWorldToShadow;
    vec4 uShadow;  // The strength, the distance, a texel's size in the world, the filter's radius in the map.
    FurtherLight uFurtherLights[kMaxFurtherLights];
};

vec3 Ambient(vec3 direction) {
    return mix(uAmbientEquator.rgb, direction.y > 0.0 ? uAmbientSky.rgb : uAmbientGround.rgb, abs(direction.y));
}

// For an sRGB colour.
vec3 Fogged(vec3 color, vec3 position) {
    return mix(color, uFogColor.rgb, clamp((distance(position, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0));
}

#ifdef FRAGMENT
// The lights that reach this object: a bit for each further one, then one for the main one.
uniform int uLightMask;

struct Surface {
    vec3 position;
    vec3 normal;
    vec3 albedo;
    float smoothness;
    float metallic;
};

#ifdef MAIN_LIGHT_SHADOWS
uniform highp sampler2DShadow uShadowMap;

float MainLightShare(Surface surface) {
    // Looking up a little off the surface keeps it from shadowing itself.
    vec3 lifted = surface.position + (surface.normal * 1.6 + uToMainLight.xyz * 0.8) * uShadow.z;
    vec3 at = (uWorldToShadow * vec4(lifted, 1.0)).xyz;
    vec3 a = vec3(0.9, 0.4, 0.0) * uShadow.w, b = vec3(-0.4, 0.9, 0.0) * uShadow.w;
    float lit = 0.25 * (texture(uShadowMap, at + a) + texture(uShadowMap, at - a) + texture(uShadowMap, at + b) +
                        texture(uShadowMap, at - b));
    float near = clamp(5.0 - 5.0 * distance(surface.position, uCameraPosition) / uShadow.y, 0.0, 1.0);
    return mix(1.0, lit, uShadow.x * near);
}
#else
float MainLightShare(Surface surface) {
    return 1.0;
}
#endif

#ifdef FURTHER_LIGHTS
uniform sampler2D uCookies;

vec3 SpotShare(FurtherLight light, vec3 outward) {
    float along = dot(outward, light.forward.xyz);
    float cone = smoothstep(light.forward.w, mix(light.forward.w, 1.0, 0.3), along);
    if (light.color.w < 0.0) return vec3(cone);

    const float kTilesAcross = 4.0;
    vec2 across = vec2(dot(outward, light.right.xyz), dot(outward, cross(light.forward.xyz, light.right.xyz)));
    vec2 uv = clamp(across * light.right.w / max(along, 1e-4) * 0.5 + 0.5, 0.004, 0.996);
    vec2 tile = vec2(mod(light.color.w, kTilesAcross), floor(light.color.w / kTilesAcross));
    vec4 cookie = textureLod(uCookies, (tile + uv) / kTilesAcross, 0.0);
    return ToLinear(cookie.rgb) * cookie.a * cone;
}

vec3 Arriving(FurtherLight light, vec3 position, out vec3 toLight) {
    toLight = -light.forward.xyz;
    if (light.position.w == 0.0) return light.color.rgb;

    vec3 offset = light.position.xyz - position;
    float squared = max(dot(offset, offset), 1e-6);
    toLight = offset * inversesqrt(squared);
    float reach = squared * light.position.w;
    float fade = clamp(1.0 - reach, 0.0, 1.0);
    vec3 color = light.color.rgb * (fade * fade / (1.0 + 4.0 * reach));
    return light.forward.w < -1.0 ? color : color * SpotShare(light, -toLight);
}
#endif

// What the surface sends to the eye of a white light.
vec3 Reflected(Surface surface, vec3 diffuse, vec3 specular, vec3 toEye, vec3 toLight) {
    float roughness = max((1.0 - surface.smoothness) * (1.0 - surface.smoothness), 0.02);
    vec3 halfway = normalize(toEye + toLight);
    float facing = max(dot(surface.normal, halfway), 0.0);
    float spread = facing * facing * (roughness * roughness - 1.0) + 1.00001;
    float grazing = dot(toLight, halfway);
    float highlight = roughness * roughness / (spread * spread * max(grazing * grazing, 0.1) * (4.0 * roughness + 2.0));
    return (diffuse + specular * highlight) * max(dot(surface.normal, toLight), 0.0);
}

vec3 Shade(Surface surface) {
    vec3 toEye = normalize(uCameraPosition - surface.position);
    vec3 diffuse = surface.albedo * (1.0 - surface.metallic);
    vec3 specular = mix(vec3(0.04), surface.albedo, surface.metallic);

    float rim = 1.0 - max(dot(surface.normal, toEye), 0.0);
    vec3 mirrored = mix(specular, vec3(surface.smoothness), rim * rim * rim * rim * surface.smoothness);
    const float kSkyBrightness = 2.0;  // What a surface mirrors is brighter than the ambient light.
    vec3 color = diffuse * Ambient(surface.normal) + mirrored * Ambient(reflect(-toEye, surface.normal)) * kSkyBrightness;

    float mainShare = float(uLightMask >> kMaxFurtherLights) * MainLightShare(surface);
    color += uMainLightColor.rgb * mainShare * Reflected(surface, diffuse, specular, toEye, uToMainLight.xyz);
#ifdef FURTHER_LIGHTS
    int mask = uLightMask & ((1 << kMaxFurtherLights) - 1);
    for (int i = 0; mask != 0; ++i, mask >>= 1) {
        for (; (mask & 1) == 0; mask >>= 1) ++i;
        vec3 toLight;
        vec3 arriving = Arriving(uFurtherLights[i], surface.position, toLight);
        color += arriving * Reflected(surface, diffuse, specular, toEye, toLight);
    }
#endif
    return color;
}

// Rolls what is too bright off toward white instead of cutting it.
vec3 Shoulder(vec3 color) {
    const float kKnee = 0.75;
    vec3 over = max(color - kKnee, 0.0);
    return min(color, kKnee) + over / (1.0 + over / (1.0 - kKnee));
}
#endif
