// Does not compile: the type of the output is missing.
uniform vec4 _Color;

layout(location = 0) out o_Color;

void main() {
    o_Color = _Color;
}
