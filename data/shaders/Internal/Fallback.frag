// What an object draws with when its own shader does not build: its colour, nothing else.
uniform vec4 _Color;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = _Color;
}
