// The camera's depth as grey: near is dark.
uniform sampler2D _CameraDepthTexture;

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = vec4(vec3(texture(_CameraDepthTexture, v_UV).r), 1.0);
}
