layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_UV;
#ifdef STATIC_LIGHTING
out vec3 v_Light;
out float v_Fog; // at the vertices too: the batches' faces are split small
#endif

void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = modelNormal(a_Normal);
    v_UV = a_UV;
#ifdef STATIC_LIGHTING
    v_Light = a_StaticLight;
    v_Fog = fogFactor(distance(world.xyz, u_CameraPosition.xyz));
#endif
    gl_Position = u_ViewProjection * world;
}
