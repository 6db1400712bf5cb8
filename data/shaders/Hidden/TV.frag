// An old television: the picture at a coarser resolution, in bright scan lines that fade
// towards their edges (hardScan: how sharply; more negative is sharper).
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float hardScan;
uniform float resScale; // screen pixels per line

in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

void main() {
    vec2 lines = _MainTex_TexelSize.zw / max(resScale, 1.0);
    float y = v_UV.y * lines.y;
    float centre = floor(y) + 0.5;
    float d = y - centre;
    vec2 uv = vec2((floor(v_UV.x * lines.x) + 0.5) / lines.x, centre / lines.y);
    vec3 color = texture(_MainTex, uv).rgb;
    // The lines' mean brightness is kept about where the picture's was.
    float scan = exp2(hardScan * d * d);
    o_Color = vec4(color * scan * 1.4, 1.0);
}
