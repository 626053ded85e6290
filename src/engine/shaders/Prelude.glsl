// Every program starts with this.
precision highp float;
precision highp int;
precision highp sampler2D;

layout(std140) uniform View {
    mat4 uWorldToClip;
    vec3 uCameraPosition;
    float uTime;       // Seconds of game time.
    vec4 uTargetSize;  // Width, height, 1 / width, 1 / height.
};

#ifdef VERTEX
#define varying out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv0;
layout(location = 4) in vec2 aUv1;
layout(location = 5) in vec2 aUv2;
layout(location = 6) in vec2 aUv3;

uniform mat4 uToWorld;

vec3 ToWorld(vec3 position) {
    return (uToWorld * vec4(position, 1.0)).xyz;
}

vec4 ToClip(vec3 position) {
    return uWorldToClip * (uToWorld * vec4(position, 1.0));
}

// Right under uneven and mirroring scales too.
vec3 NormalToWorld(vec3 normal) {
    vec3 x = uToWorld[0].xyz, y = uToWorld[1].xyz, z = uToWorld[2].xyz;
    mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
    return normalize(cofactors * normal) * (dot(x, cofactors[0]) < 0.0 ? -1.0 : 1.0);
}
#else
#define varying in
out vec4 outColor;
#endif

// Applies a texture's scale and offset.
vec2 Place(vec2 uv, vec4 scaleAndOffset) {
    return uv * scaleAndOffset.xy + scaleAndOffset.zw;
}

// Close fits to the sRGB curve that need no pow().
vec3 ToLinear(vec3 color) {
    return color * (color * (color * 0.305306011 + 0.682171111) + 0.012522878);
}

vec3 ToGamma(vec3 color) {
    vec3 root2 = sqrt(max(color, 0.0)), root4 = sqrt(root2), root8 = sqrt(root4);
    return max(0.662002687 * root2 + 0.684122060 * root4 - 0.323583601 * root8 - 0.0225411470 * color, 0.0);
}
