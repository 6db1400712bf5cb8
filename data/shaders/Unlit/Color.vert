// Places the mesh, for shaders that need only the surface's world position.
layout(location = 0) in vec3 a_Position;

out vec3 v_WorldPosition;

void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    gl_Position = u_ViewProjection * world;
}
