#include "Hidden/VHS.glsl"

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = vec4(tape(v_UV), 1.0);
}
