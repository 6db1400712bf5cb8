// A soft round puff.
in vec2 v_Corner;
in float v_Alpha;
in vec3 v_WorldPosition;

layout(location = 0) out vec4 o_Color;

void main() {
    float r2 = dot(v_Corner, v_Corner);
    if (r2 > 1.0) discard;
    float alpha = (1.0 - r2) * (1.0 - r2) * v_Alpha;
    o_Color = vec4(applyFog(vec3(0.85), v_WorldPosition), alpha);
}
