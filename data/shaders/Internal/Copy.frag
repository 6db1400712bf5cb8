// A plain copy, for blits without a material and effects whose shader does not build.
uniform sampler2D _MainTex;

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = texture(_MainTex, v_UV);
}
