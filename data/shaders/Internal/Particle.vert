// A particle's quad, turned to face the camera.
layout(location = 0) in vec3 a_Position; // the particle's centre
layout(location = 1) in vec3 a_Corner;   // xy: the corner, -1 to 1; z: the particle's alpha

out vec2 v_Corner;
out float v_Alpha;
out vec3 v_WorldPosition;

const float kHalfSize = 0.12;

void main() {
    vec3 right = vec3(u_View[0][0], u_View[1][0], u_View[2][0]);
    vec3 up = vec3(u_View[0][1], u_View[1][1], u_View[2][1]);
    vec3 world = a_Position + (right * a_Corner.x + up * a_Corner.y) * kHalfSize;
    v_Corner = a_Corner.xy;
    v_Alpha = a_Corner.z;
    v_WorldPosition = world;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
