#include "platform/render/Shaders.h"

namespace sr {

const std::string_view Shaders::kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vHalfSize;
out vec4 vAlbedo;
out vec4 vLightClip;

uniform vec3 uMeshHalfSize;

vec3 Linear(vec3 c) { return pow(c, vec3(2.2)); }

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    mat3 m = mat3(iModel);
    vec3 scale = vec3(length(m[0]), length(m[1]), length(m[2]));
    // For a rotation times a scale, the inverse transpose is the rotation
    // times the inverse scale: the same matrix with the normal divided by scale squared.
    vNormal = normalize(m * (aNormal / (scale * scale)));
    vWorld = world.xyz;
    vLocal = aPosition * scale;
    vLocalNormal = aNormal;
    vHalfSize = uMeshHalfSize * scale;
    // A vertex's alpha says how much the object's colour tints it.
    vec3 tint = mix(vec3(1.0), Linear(iColor.rgb), aColor.a);
    vAlbedo = vec4(Linear(aColor.rgb) * tint, iColor.a);
    vLightClip = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const std::string_view Shaders::kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vHalfSize;
in vec4 vAlbedo;
in vec4 vLightClip;

uniform int uMaterial;          // 0 standard, 1 emissive, 2 windows, 3 road
uniform vec3 uToLight;          // unit vector toward the sun
uniform vec3 uLightColor;       // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;         // start, end in metres; end 0: no fog
uniform vec3 uEye;
uniform int uShadowTaps;        // 0 none, 1 hard, 9 soft
uniform float uShadowTexel;     // one texel of the shadow map, in its uv
uniform vec2 uShadowBias;       // constant and slope-scaled depth bias
uniform sampler2DShadow uShadowMap;

out vec4 fragColor;

vec3 Linear(vec3 c) { return pow(c, vec3(2.2)); }

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Sunlight(vec3 n) {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
    p.z -= uShadowBias.x + uShadowBias.y * slope;
    if (uShadowTaps == 1) return texture(uShadowMap, p);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, p + vec3(vec2(x, y) * uShadowTexel, 0.0));
    return sum / 9.0;
}

// Rows of windows on the side faces of a box, in metres from its corner:
// 3 m floors, 2.6 m bays, a plain band at the ground and at the roof line.
vec4 Facade(vec3 albedo, out float glow) {
    glow = 0.0;
    vec3 n = vLocalNormal;
    if (abs(n.y) > 0.5) return vec4(albedo * 0.85, 0.0);
    bool facesX = abs(n.x) > abs(n.z);
    float across = facesX ? vLocal.z : vLocal.x;
    float halfWidth = facesX ? vHalfSize.z : vHalfSize.x;
    float up = vLocal.y + vHalfSize.y;
    float height = 2.0 * vHalfSize.y;
    if (up < 1.2 || up > height - 1.0 || abs(across) > halfWidth - 0.7) return vec4(albedo, 0.0);
    vec2 cell = vec2((across + halfWidth) / 2.6, (up - 1.2) / 3.0);
    vec2 f = fract(cell);
    float side = facesX ? sign(n.x) : 2.0 * sign(n.z);
    float pane = step(0.18, f.x) * step(f.x, 0.82) * step(0.22, f.y) * step(f.y, 0.86);
    if (pane < 0.5) {
        // A thin darker sill under each window reads as depth.
        float sill = f.x > 0.14 && f.x < 0.86 && f.y > 0.15 && f.y < 0.22 ? 1.0 : 0.0;
        return vec4(albedo * (1.0 - 0.25 * sill), 0.0);
    }
    float lit = step(0.86, Hash(floor(cell) + side * 17.0));
    vec3 glass = mix(Linear(vec3(0.30, 0.42, 0.55)), Linear(vec3(0.62, 0.76, 0.90)), clamp(f.y, 0.0, 1.0) * 0.6);
    glow = lit;
    return vec4(mix(glass, Linear(vec3(1.0, 0.914, 0.659)), lit), 1.0);
}

// Asphalt with lane markings running along the object's z axis.
vec3 Road(vec3 albedo) {
    float x = abs(vLocal.x);
    float edge = vHalfSize.x;
    vec3 paint = Linear(vec3(0.925));
    float centre = step(x, 0.08) * step(fract(vLocal.z / 6.0), 0.5);
    float sideLine = step(edge - 0.55, x) * step(x, edge - 0.4);
    float grain = 0.94 + 0.06 * Hash(floor(vLocal.xz * 4.0));
    return mix(albedo * grain, paint, max(centre, sideLine));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = vAlbedo.rgb;
    vec3 color;
    if (uMaterial == 1) {
        color = albedo;
    } else {
        float glow = 0.0;
        float shine = 0.0;
        if (uMaterial == 2) {
            vec4 facade = Facade(albedo, glow);
            albedo = facade.rgb;
            shine = facade.a;
        } else if (uMaterial == 3) {
            albedo = Road(albedo);
        }
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float diffuse = max(dot(n, uToLight), 0.0) * Sunlight(n);
        color = albedo * (ambient + uLightColor * diffuse);
        // Glass catches the sun a little.
        vec3 toEye = normalize(uEye - vWorld);
        float spec = pow(max(dot(reflect(-uToLight, n), toEye), 0.0), 24.0) * shine;
        color += uLightColor * spec * 0.35 + albedo * glow * 0.6;
    }
    if (uFogRange.y > 0.0) {
        float f = clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), vAlbedo.a);
}
)";

const std::string_view Shaders::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPosition, 1.0); }
)";

const std::string_view Shaders::kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle that covers the screen, from gl_VertexID alone.
const std::string_view Shaders::kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view Shaders::kSkyFragment = R"(
in vec2 vUv;
uniform mat4 uWorldFromClip;
uniform vec3 uSky;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 a = uWorldFromClip * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec4 b = uWorldFromClip * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = clamp(dir.y * 1.6, 0.0, 1.0);
    t = 1.0 - (1.0 - t) * (1.0 - t);
    vec3 c = mix(pow(uHorizon, vec3(2.2)), pow(uSky, vec3(2.2)), t);
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

const std::string_view Shaders::kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform int uEffects;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uEffects == 1) {
        // A touch more contrast and colour, and darker corners to frame the view.
        float luma = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(luma), c, 1.12);
        c = (c - 0.5) * 1.06 + 0.5;
        vec2 d = vUv - 0.5;
        c *= 1.0 - 0.35 * dot(d, d);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace sr
