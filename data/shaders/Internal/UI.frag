// Images and glyphs alike: the glyph atlas reads as white with the coverage for alpha.
uniform sampler2D u_Texture;

in vec2 v_UV;
in vec4 v_Color;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = texture(u_Texture, v_UV) * v_Color;
}
