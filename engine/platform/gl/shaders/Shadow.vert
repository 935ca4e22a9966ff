#version 300 es
// Soft contact shadows on the board under the round things standing on it (flask bottoms, balls),
// fainter the higher they are and pushed away from the key light: one polygon on the board round
// a group of up to six casters close together (a flask's bottom and its balls), as far as their
// shadows reach, multiplied into the board's pixels just after the board (drawing them into a
// texture of their own first cost the driver more than the pixels). A group's pixels are shaded
// once for all its casters: blending each caster's polygon in turn cost the driver more per pixel
// than the shadow's own arithmetic.
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aMiddle;  // xy: the group's middle on the board (its x and z), zw: how far it reaches
layout(location = 2) in float aCasters;
// xyz: a caster's centre in view space, w: its radius
layout(location = 3) in vec4 aCaster0;
layout(location = 4) in vec4 aCaster1;
layout(location = 5) in vec4 aCaster2;
layout(location = 6) in vec4 aCaster3;
layout(location = 7) in vec4 aCaster4;
layout(location = 8) in vec4 aCaster5;
uniform mat4 uBoardToView;
uniform mat4 uProjection;
out vec3 vPosition;
flat out int vCasters;
flat out vec4 vCaster[6];
void main() {
    vec2 onBoard = aMiddle.xy + aCorner * aMiddle.zw;
    vPosition = (uBoardToView * vec4(onBoard.x, 0.0, onBoard.y, 1.0)).xyz;
    vCasters = int(aCasters + 0.5);
    vCaster[0] = aCaster0;
    vCaster[1] = aCaster1;
    vCaster[2] = aCaster2;
    vCaster[3] = aCaster3;
    vCaster[4] = aCaster4;
    vCaster[5] = aCaster5;
    gl_Position = uProjection * vec4(vPosition, 1.0);
}
