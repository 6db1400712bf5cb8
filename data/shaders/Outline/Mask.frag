// Only the stencil is written; the colour is masked off.
layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = vec4(0.0);
}
