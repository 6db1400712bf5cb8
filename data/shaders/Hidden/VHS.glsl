// The tape look shared by the VHS effects: the picture rolls, wobbles sideways and splits
// its red and blue apart, under a scrolling noise texture.
uniform sampler2D _MainTex;
uniform sampler2D _SecondaryTex;
uniform float _Intensity;
uniform float _OffsetNoiseX;
uniform float _OffsetNoiseY;
uniform float _OffsetPosY;
uniform float _OffsetColor;
uniform float _OffsetDistortion;

vec3 tape(vec2 uv) {
    uv.y = fract(uv.y + _OffsetPosY);
    uv.x += sin(uv.y * _OffsetDistortion + u_Time.y * 4.0) * 0.0015 * _Intensity;
    vec3 color = vec3(texture(_MainTex, uv + vec2(_OffsetColor, 0.0)).r, texture(_MainTex, uv).g,
                      texture(_MainTex, uv - vec2(_OffsetColor, 0.0)).b);
    vec3 noise = texture(_SecondaryTex, uv + vec2(_OffsetNoiseX, _OffsetNoiseY)).rgb;
    return color * mix(vec3(1.0), noise, _Intensity);
}
