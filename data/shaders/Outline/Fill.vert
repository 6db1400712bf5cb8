layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec3 a_SmoothNormal;

uniform float _OutlineWidth; // pixels

void main() {
    vec4 clip = u_ViewProjection * a_Model * vec4(a_Position, 1.0);
    vec3 worldNormal = modelNormal(a_SmoothNormal);
    vec2 screenNormal = (u_Projection * vec4(mat3(u_View) * worldNormal, 0.0)).xy;
    float length2 = dot(screenNormal, screenNormal);
    // Grows the hull by the same number of pixels whatever the distance.
    if (length2 > 1e-12) clip.xy += screenNormal * inversesqrt(length2) * _OutlineWidth * 2.0 * u_ScreenParams.zw * clip.w;
    gl_Position = clip;
}
