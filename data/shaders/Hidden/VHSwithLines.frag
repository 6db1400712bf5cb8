#include "Hidden/VHS.glsl"

uniform float _ScanLines;       // pixels per line, and as many between lines
uniform vec4 _ScanLinesColor;   // its alpha is how strongly the lines show

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    vec3 color = tape(v_UV);
    float period = max(_ScanLines, 1.0);
    if (mod(gl_FragCoord.y, 2.0 * period) < period) color = mix(color, _ScanLinesColor.rgb, _ScanLinesColor.a);
    o_Color = vec4(color, 1.0);
}
