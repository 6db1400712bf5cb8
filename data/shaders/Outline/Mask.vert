layout(location = 0) in vec3 a_Position;

void main() {
    gl_Position = u_ViewProjection * a_Model * vec4(a_Position, 1.0);
}
