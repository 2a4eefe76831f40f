/*
 * Builds the define text that selects a shader variant, and holds the GLSL which that text steers.
 * The scene pair works out light, tint and shadow positions per vertex, then paints a surface
 * pattern and adds sun, fog and grade per pixel. The depth pair repeats only the position, the sky
 * pair colours a grid, and the full-screen pair copies a texture. The outputs of a scene vertex
 * stage and the inputs of its fragment stage sit behind the same conditions, so both need the same
 * define text. Grade must stand ahead of the sources that call it.
 */
#include "platform/render/Shaders.h"

#include <string>

namespace sr {

// Writes one directive per line, and the text must come before the sources whose #if lines read
// it. The arguments go in as given, so the caller keeps them in range. For example (3, 2, 4, true)
// gives MATERIAL 3, SHADOW_CASCADES 2, SHADOW_TAPS 4 and EFFECTS 1: a road with two cascades, four
// shadow reads and the full grade. A new material needs its number handled in kSceneFragment; from
// 2 upward it also receives the local position, local normal and half size, while the world normal
// is passed for 2 alone.
std::string Shaders::SceneDefines(int material, int shadowCascades, int shadowTaps, bool effects) {
    std::string defines = "#define MATERIAL ";
    defines += std::to_string(material);
    defines += "\n#define SHADOW_CASCADES ";
    // This number sizes the arrays of matrices, offsets, switches and shadow positions in both
    // scene stages, so the uniforms uploaded must match it. At 0 those arrays are left out
    // altogether, since GLSL has no arrays of length zero.
    defines += std::to_string(shadowCascades);
    defines += "\n#define SHADOW_TAPS ";
    // With no cascades the tap count is written as 0, because no shadow read is compiled then: (0,
    // 0, 1, false) and (0, 0, 4, false) give identical text and so the same shader. With cascades,
    // Filtered does a single read for 1 and four reads for any other number.
    defines += std::to_string(shadowCascades > 0 ? shadowTaps : 0);
    defines += "\n#define EFFECTS ";
    // Grade tests this with #if, so it has to be a number. At 0 only the final clamp is left and
    // uScreenSize goes unread, so the linked program may report no location for that uniform.
    defines += effects ? "1" : "0";
    defines += "\n";
    return defines;
}

// Of the defines, the sky sources need only EFFECTS, which they reach through Grade, so there are
// just two variants. The first literal is wrapped in std::string because adding two plain
// character pointers would not compile.
std::string Shaders::SkyDefines(bool effects) { return std::string("#define EFFECTS ") + (effects ? "1" : "0") + "\n"; }

// The finishing touches of the high quality level, applied as each pixel is
// written rather than in a pass of their own: a touch more contrast and
// colour, and darker corners to frame the view.
const std::string_view Shaders::kGrade = R"(
uniform vec2 uScreenSize;  // pixels of the view being drawn
vec3 Grade(vec3 c) {
#if EFFECTS
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(luma), c, 1.12);
    c = (c - 0.5) * 1.06 + 0.5;
    vec2 d = gl_FragCoord.xy / uScreenSize - 0.5;
    c *= 1.0 - 0.35 * dot(d, d);
#endif
    return clamp(c, 0.0, 1.0);
}
)";

// Materials: 0 standard, 1 emissive, 2 windows, 3 road, 4 street.
const std::string_view Shaders::kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;

uniform mat4 uViewProj;
#if SHADOW_CASCADES > 0
// Per cascade: world to its layer's uv and depth (0..1), the depth bias
// folded in, and how far a lookup moves off its surface along the normal
// (normal offset, metres): that keeps a lit face from shadowing itself
// without a depth bias large enough to lift shadows off their casters.
uniform mat4 uCascadeFromWorld[SHADOW_CASCADES];
uniform float uNormalOffset[SHADOW_CASCADES];
#endif
uniform vec3 uMeshHalfSize;
uniform vec3 uToLight;          // unit vector toward the sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

// The depth pre-pass computes the same position the same way.
invariant gl_Position;

// Every value passed on costs an interpolation per pixel on a software
// rasteriser, so each variant passes only what it uses, and what is the same
// across a face (the meshes' colours and the facades' normals are: every
// model is built of flat-sided parts) is passed flat, uninterpolated.
out vec3 vWorld;
flat out vec4 vAlbedo;
// Lighting that is the same across a flat face, worked out per vertex: the
// hemisphere's ambient light (rgb) and how squarely the sun strikes (a).
out vec4 vLight;
#if MATERIAL == 2
flat out vec3 vNormal;
#endif
#if MATERIAL >= 2
out vec3 vLocal;
flat out vec3 vLocalNormal;
flat out vec3 vHalfSize;
#endif
#if SHADOW_CASCADES > 0
// Where the pixel falls on each cascade's layer: linear in the world, so
// worked out per vertex and interpolated, and the fragment only picks one.
out vec3 vShadow[SHADOW_CASCADES];
#endif

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    mat3 m = mat3(iModel);
    vec3 scale = vec3(length(m[0]), length(m[1]), length(m[2]));
    // For a rotation times a scale, the inverse transpose is the rotation
    // times the inverse scale: the same matrix with the normal divided by scale squared.
    vec3 n = normalize(m * (aNormal / (scale * scale)));
    vLight = vec4(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5), dot(n, uToLight));
#if MATERIAL == 2
    vNormal = n;
#endif
    vWorld = world.xyz;
    // A vertex's alpha says how much the object's colour tints it.
    vec3 tint = mix(vec3(1.0), iColor.rgb * iColor.rgb, aColor.a);
    vAlbedo = vec4(aColor.rgb * aColor.rgb * tint, iColor.a);
#if MATERIAL >= 2
    vLocal = aPosition * scale;
    vLocalNormal = aNormal;
    vHalfSize = uMeshHalfSize * scale;
#endif
#if SHADOW_CASCADES > 0
    for (int i = 0; i < SHADOW_CASCADES; ++i)
        vShadow[i] = (uCascadeFromWorld[i] * vec4(world.xyz + n * uNormalOffset[i], 1.0)).xyz;
#endif
}
)";

const std::string_view Shaders::kSceneFragment = R"(
in vec3 vWorld;
flat in vec4 vAlbedo;
in vec4 vLight;
#if MATERIAL == 2
flat in vec3 vNormal;
#endif
#if MATERIAL >= 2
in vec3 vLocal;
flat in vec3 vLocalNormal;
flat in vec3 vHalfSize;
#endif
#if SHADOW_CASCADES > 0
in vec3 vShadow[SHADOW_CASCADES];
// Per cascade after the first: the view depth where the one before starts
// handing over to it, and how deep that stretch is.
uniform vec2 uCascadeSwitch[SHADOW_CASCADES];
uniform vec2 uShadowFade;       // view depth times x plus y: 0 where the fade starts, 1 where shadows end
uniform float uShadowTexel;     // one texel of the shadow map, in its uv
uniform sampler2DArrayShadow uShadowMap;
#endif

uniform vec3 uToLight;          // unit vector toward the sun
uniform vec3 uLightColor;       // linear, times intensity
uniform vec3 uFogColor;         // linear
uniform vec2 uFogRange;         // start, end in metres of view depth; end 0: no fog
uniform vec3 uViewForward;      // the camera's forward axis
uniform vec3 uEye;

out vec4 fragColor;

// A cheap hash of a cell, 0..1, without sin (slow on software rasterisers).
float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

#if SHADOW_CASCADES > 0
// The lit share of layer `layer` around `p`. Each read compares and blends
// 2 x 2 texels; 4 reads half a texel apart make a 3 x 3 tent.
float Filtered(vec3 p, float layer) {
#if SHADOW_TAPS == 1
    return texture(uShadowMap, vec4(p.xy, layer, p.z));
#else
    float h = 0.5 * uShadowTexel;
    return 0.25 * (texture(uShadowMap, vec4(p.xy + vec2(-h, -h), layer, p.z)) +
                   texture(uShadowMap, vec4(p.xy + vec2(h, -h), layer, p.z)) +
                   texture(uShadowMap, vec4(p.xy + vec2(-h, h), layer, p.z)) +
                   texture(uShadowMap, vec4(p.xy + vec2(h, h), layer, p.z)));
#endif
}
#endif

// How much sun reaches this pixel, 0..1, from one filtered lookup. The
// cascade the pixel's view depth falls in decides. Across the overlap with
// the next one a share of the pixels, growing with depth in a fixed
// screen-space dither, reads the next one instead, so the two blend without
// a seam; across the last stretch the shadow fades to full light. Selects,
// no branches: a software rasteriser pays for both sides of a branch.
float Sunlight(float depth) {
#if SHADOW_CASCADES == 0
    return 1.0;
#else
    vec3 p = vShadow[0];
    float layer = 0.0;
#if SHADOW_CASCADES > 1
    // Interleaved gradient noise: an even spread of thresholds over the screen.
    float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    for (int i = 1; i < SHADOW_CASCADES; ++i) {
        bool next = depth - dither * uCascadeSwitch[i].y > uCascadeSwitch[i].x;
        p = next ? vShadow[i] : p;
        layer = next ? float(i) : layer;
    }
#endif
    float fade = clamp(depth * uShadowFade.x + uShadowFade.y, 0.0, 1.0);
    return mix(Filtered(p, layer), 1.0, fade);
#endif
}

#if MATERIAL == 2
// Rows of windows on the side faces of a box, in metres from its corner:
// 3 m floors, 2.6 m bays, a plain band at the ground and at the roof line.
// Returns the albedo; `glass` is 1 on a pane, `glow` 1 on a lit one.
vec3 Facade(vec3 albedo, out float glass, out float glow) {
    glass = 0.0;
    glow = 0.0;
    vec3 n = vLocalNormal;
    if (abs(n.y) > 0.5) return albedo * 0.85;
    bool facesX = abs(n.x) > abs(n.z);
    float across = facesX ? vLocal.z : vLocal.x;
    float halfWidth = facesX ? vHalfSize.z : vHalfSize.x;
    float up = vLocal.y + vHalfSize.y;
    if (up < 1.2 || up > 2.0 * vHalfSize.y - 1.0 || abs(across) > halfWidth - 0.7) return albedo;
    vec2 cell = vec2((across + halfWidth) / 2.6, (up - 1.2) / 3.0);
    vec2 f = fract(cell);
    bool pane = f.x > 0.18 && f.x < 0.82 && f.y > 0.22 && f.y < 0.86;
    if (!pane) {
        // A thin darker sill under each window reads as depth.
        bool sill = f.x > 0.14 && f.x < 0.86 && f.y > 0.15 && f.y < 0.22;
        return sill ? albedo * 0.75 : albedo;
    }
    float side = facesX ? sign(n.x) : 2.0 * sign(n.z);
    glow = step(0.86, Hash(floor(cell) + side * 17.0));
    glass = 1.0;
    vec3 pane0 = vec3(0.09, 0.176, 0.30), pane1 = vec3(0.384, 0.578, 0.81);
    return mix(mix(pane0, pane1, f.y * 0.6), vec3(1.0, 0.835, 0.434), glow);
}
#endif

#if MATERIAL == 3
// Asphalt with lane markings running along the object's z axis.
vec3 Road(vec3 albedo) {
    float x = abs(vLocal.x);
    float edge = vHalfSize.x;
    float centre = step(x, 0.08) * step(fract(vLocal.z / 6.0), 0.5);
    float sideLine = step(edge - 0.55, x) * step(x, edge - 0.4);
    float grain = 0.94 + 0.06 * Hash(floor(vLocal.xz * 4.0));
    return mix(albedo * grain, vec3(0.856), max(centre, sideLine));
}
#endif

#if MATERIAL == 4
// A two-way street along the object's z axis with two lanes each way
// (traffic keeps left): a solid double centre line, dashed lines between
// the lanes, edge lines, and at each end a zebra crossing behind a stop line
// across the lanes that arrive there. Painted in the shader, so no marking
// lies over the asphalt to flicker at a distance.
vec3 Street(vec3 albedo) {
    float x = abs(vLocal.x);
    float edge = vHalfSize.x;
    float toEnd = vHalfSize.z - abs(vLocal.z);
    float inside = step(x, edge - 0.5);
    float paint;
    if (toEnd < 4.0) {
        paint = step(1.0, toEnd) * step(fract((vLocal.x + edge) * 1.25), 0.5) * inside;
    } else if (toEnd < 4.9) {
        float arriving = step(vLocal.x * vLocal.z, 0.0) * step(0.3, x);
        paint = step(4.5, toEnd) * arriving * inside;
    } else {
        float centre = step(0.08, x) * step(x, 0.2);
        float lanes = step(abs(x - 0.5 * edge), 0.07) * step(fract(vLocal.z / 9.0), 0.34);
        float side = step(edge - 0.55, x) * step(x, edge - 0.4);
        paint = max(centre, max(lanes, side));
    }
    float grain = 0.94 + 0.06 * Hash(floor(vLocal.xz * 4.0));
    return mix(albedo * grain, vec3(0.856), paint);
}
#endif

void main() {
    vec3 toPixel = vWorld - uEye;
    float depth = dot(toPixel, uViewForward);
    vec3 albedo = vAlbedo.rgb;
#if MATERIAL == 1
    vec3 color = albedo;
#else
#if MATERIAL == 2
    float glass, glow;
    albedo = Facade(albedo, glass, glow);
#elif MATERIAL == 3
    albedo = Road(albedo);
#elif MATERIAL == 4
    albedo = Street(albedo);
#endif
    float diffuse = vLight.a > 0.0 ? vLight.a * Sunlight(depth) : 0.0;
    vec3 color = albedo * (vLight.rgb + uLightColor * diffuse);
#if MATERIAL == 2
    // Glass catches the sun a little; lit windows glow.
    vec3 n = normalize(vNormal);
    // The 24th power by squaring: pow() is slow on software rasterisers.
    float s1 = max(dot(reflect(-uToLight, n), -normalize(toPixel)), 0.0);
    float s8 = s1 * s1;
    s8 *= s8;
    s8 *= s8;
    float specular = s8 * s8 * s8 * glass;
    color += uLightColor * specular * 0.35 + albedo * glow * 0.6;
#endif
#endif
    // By view depth rather than distance: on open ground or sea the fog's
    // edge then runs straight along the horizon instead of bowing up in an
    // arc, and it ends where the draw distance's far plane does.
    if (uFogRange.y > 0.0) {
        float f = clamp((depth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(Grade(sqrt(color)), vAlbedo.a);
}
)";

// The two position statements match those in kSceneVertex exactly, and both sources declare
// gl_Position invariant. GLSL promises equal results across programs only when the same
// expressions work on the same inputs. Multiplying the matrices together first in just one of them
// could shift depth by a rounding step, and a colour pass that tests against the pre-pass depth
// could then lose scattered pixels. Any change to how vertices are placed has to go into both
// sources.
const std::string_view Shaders::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Writes no colour at all, so the rasteriser can keep to depth alone.
const std::string_view Shaders::kDepthFragment = R"(
void main() {}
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

// The sky as a grid of kSkyColumns x kSkyRows cells over the screen at the
// far plane, its gradient worked out at the grid's corners: the fragments,
// which are most of the screen where the view is open, only interpolate.
const std::string_view Shaders::kSkyVertex = R"(
uniform mat4 uWorldFromClip;
uniform vec3 uSky;      // linear
uniform vec3 uHorizon;  // linear
uniform ivec2 uGrid;    // columns, rows
out vec3 vColor;
void main() {
    // Six corners per cell, two triangles.
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell - (cell / uGrid.x) * uGrid.x + dx), float(cell / uGrid.x + dy)) / vec2(uGrid);
    vec2 ndc = p * 2.0 - 1.0;
    vec4 a = uWorldFromClip * vec4(ndc, -1.0, 1.0);
    vec4 b = uWorldFromClip * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = clamp(dir.y * 1.6, 0.0, 1.0);
    t = 1.0 - (1.0 - t) * (1.0 - t);
    vColor = sqrt(mix(uHorizon, uSky, t));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The colour arrives already square-rooted from kSkyVertex, so there is no sqrt here as there is
// in the scene shader; a second one would wash the sky out. Grade works from gl_FragCoord, not
// from the grid, so the corner darkening stays smooth across cells and lines up with the scene's.
const std::string_view Shaders::kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(Grade(vColor), 1.0); }
)";

// Copies the texture without calling Grade, since the scene and sky shaders have already applied
// it and a second pass would double the contrast. The coordinates come from kFullScreenVertex:
// vertices 0, 1 and 2 give (0, 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1) and (-1, 3)
// in clip space, so the visible part of the triangle spans exactly 0 to 1. Alpha is written as 1
// whatever the texture holds, because the scene shader stores the object's own alpha there.
const std::string_view Shaders::kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace sr
