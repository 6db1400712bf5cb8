uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform float _Metallic;
uniform vec4 _EmissionColor;

in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV;

layout(location = 0) out vec4 o_Color;

#ifdef STATIC_LIGHTING
// The diffuse light of the lamps and the fog, worked out at the vertices: no highlight, no loop.
in vec3 v_Light;
in float v_Fog;

vec3 lit(vec3 base) {
    return base * (u_Ambient.rgb + (1.0 - _Metallic) * v_Light);
}

vec3 fogged(vec3 color) {
    return mix(u_FogColor.rgb, color, v_Fog);
}
#else
// The lights of the Frame block that may reach this object, as indices: the loop runs over
// these alone, since a software renderer shades a skipped light anyway.
uniform int u_LightCount;
uniform int u_Lights[MAX_LIGHTS];

// Diffuse and a glossy highlight from one light.
vec3 shade(int i, vec3 p, vec3 n, vec3 v, vec3 albedo, vec3 specular, float power) {
    vec4 position = u_LightPosition[i];
    vec4 color = u_LightColor[i];
    vec3 l;
    float attenuation = 1.0;
    if (position.w > 0.5 && position.w < 1.5) {
        l = -u_LightDirection[i].xyz;
    } else {
        vec3 toLight = position.xyz - p;
        float d = length(toLight);
        // The object's lights reach its bounds, not every fragment of it.
        // Nor through the floor and ceiling around it.
        vec2 heights = u_LightHeights[i].xy;
        if (d >= color.w || p.y < heights.x || p.y > heights.y) return vec3(0.0);
        l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - (d * d) / (color.w * color.w), 0.0, 1.0);
        attenuation = fade * fade;
        if (position.w < 0.5) {
            float cosOuter = u_LightDirection[i].w;
            float cosAngle = dot(-l, u_LightDirection[i].xyz);
            attenuation *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.2), cosAngle);
        }
    }
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), power) * _Glossiness : 0.0;
    return color.rgb * attenuation * (albedo * diffuse + specular * highlight);
}

vec3 lit(vec3 base) {
    vec3 n = normalize(v_Normal);
    vec3 v = normalize(u_CameraPosition.xyz - v_WorldPosition);
    vec3 albedo = base * (1.0 - _Metallic);
    vec3 specular = mix(vec3(0.04), base, _Metallic);
    vec3 color = base * u_Ambient.rgb;
    float power = exp2(10.0 * _Glossiness + 1.0);
    for (int i = 0; i < u_LightCount; ++i)
        color += shade(u_Lights[i], v_WorldPosition, n, v, albedo, specular, power);
    return color;
}

vec3 fogged(vec3 color) {
    return applyFog(color, v_WorldPosition);
}
#endif

void main() {
    vec4 base = texture(_MainTex, v_UV) * _Color;
    vec3 color = lit(base.rgb) + _EmissionColor.rgb;
    o_Color = vec4(fogged(color), base.a);
}
