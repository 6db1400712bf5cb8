uniform vec4 _Color;

in vec3 v_WorldPosition;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = vec4(applyFog(_Color.rgb, v_WorldPosition), _Color.a);
}
