uniform sampler2D _MainTex;

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = vec4(1.0 - texture(_MainTex, v_UV).rgb, 1.0);
}
