// Black with distance: clear up to _StartDistance from the camera, fully black from
// _EndDistance on, by the view depth read back from the camera's depth texture.
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform float _StartDistance;
uniform float _EndDistance;

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    float ndc = texture(_CameraDepthTexture, v_UV).r * 2.0 - 1.0;
    // The view depth that the camera's projection turned into ndc.
    float distance = u_Projection[3][2] / (ndc + u_Projection[2][2]);
    float clear = 1.0 - smoothstep(_StartDistance, _EndDistance, distance);
    o_Color = vec4(texture(_MainTex, v_UV).rgb * clear, 1.0);
}
