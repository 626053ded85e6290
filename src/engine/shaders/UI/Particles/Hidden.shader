// For a particle system that has nothing to show.
queue Transparent

[pass]
zwrite Off
colormask 0

[vertex]
void main() {
    gl_Position = ToClip(aPosition);
}

[fragment]
void main() {
    outColor = vec4(0.0);
}
