// Declarations every shader gets, after the version line the window puts first.
precision highp float;
precision highp int;

#define MAX_LIGHTS 16

// Set once per camera.
layout(std140) uniform Frame {
    mat4 u_View;
    mat4 u_Projection;
    mat4 u_ViewProjection;
    vec4 u_CameraPosition;
    vec4 u_Ambient;
    vec4 u_FogColor;
    vec4 u_FogParams;    // mode (0 off, 1 linear, 2 exponential, 3 exponential squared), density, start, end
    vec4 u_ScreenParams; // width, height, 1 / width, 1 / height in pixels
    vec4 u_Time;         // seconds of game time: t / 20, t, t * 2, t * 3
    vec4 u_LightPosition[MAX_LIGHTS];  // xyz; w: 0 spot, 1 directional, 2 point
    vec4 u_LightColor[MAX_LIGHTS];     // rgb times intensity; w: range
    vec4 u_LightDirection[MAX_LIGHTS]; // where it shines; w: cosine of half the spot angle
    vec4 u_LightHeights[MAX_LIGHTS];   // x, y: the heights a point or spot light reaches between
};

#ifdef VERTEX_STAGE
// Each instance's model matrix: objects that share mesh, material and lights are drawn in one call.
layout(location = 4) in mat4 a_Model;
#ifdef STATIC_LIGHTING
// Static batches: the diffuse light of the scene's lamps at this vertex, summed on the CPU.
layout(location = 8) in vec3 a_StaticLight;
#endif

// Turns a normal by the model matrix: its cofactor matrix, the inverse transpose up to scale
// (which the normalising after takes away) at a fraction of an inverse's cost.
vec3 modelNormal(vec3 normal) {
    vec3 x = a_Model[0].xyz, y = a_Model[1].xyz, z = a_Model[2].xyz;
    mat3 cofactor = mat3(cross(y, z), cross(z, x), cross(x, y));
    return cofactor * normal * sign(dot(x, cross(y, z)));
}
#endif

// How much of the surface colour is left at a distance from the camera: 1 without fog.
float fogFactor(float distance) {
    float mode = u_FogParams.x;
    float f = 1.0;
    if (mode > 2.5) {
        float d = u_FogParams.y * distance;
        f = exp(-d * d);
    } else if (mode > 1.5) {
        f = exp(-u_FogParams.y * distance);
    } else if (mode > 0.5) {
        f = (u_FogParams.w - distance) / max(u_FogParams.w - u_FogParams.z, 1e-4);
    }
    return clamp(f, 0.0, 1.0);
}

vec3 applyFog(vec3 color, vec3 worldPosition) {
    return mix(u_FogColor.rgb, color, fogFactor(distance(worldPosition, u_CameraPosition.xyz)));
}
