#version 300 es
// Copies the kept layer into the framebuffer, pixel for pixel or stretched over it: one triangle over the whole
// screen (made from the vertex index, no buffers), clipped by the scissor to what changed.
// Drawn rather than blitted: some WebGL implementations leave the canvas black when a
// framebuffer is blitted into it a second time.
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
