#include "platform/ui/UiShaders.h"

namespace sr {

// Maps screen pixels to clip space: x = 480 on a 1920 wide screen becomes 480 / 1920 * 2 - 1 =
// -0.5. Both spaces have y up, so nothing is flipped. `vScreen` carries the position after the
// turn, which the mask needs, while `vLocal` stays in the shape's own frame. Shape, extra and mask
// are the same at all four corners of a quad, hence `flat`. The outputs must match the fragment
// shader's inputs in name, type and qualifier.
const std::string_view UiShaders::kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in vec4 aMask;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vScreen;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vExtra;
flat out vec4 vMask;
void main() {
    vLocal = aLocal;
    vScreen = aPosition;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
    vMask = aMask;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built with UI_SHAPE defined to a UiShape value for the boxes' and the
// glyphs' own shaders, which leaves only that shape's code (a software
// rasteriser runs every branch for every pixel), and once without it for
// the rest and radial fills.
// Distances are in pixels (negative inside), so a one-pixel ramp at the
// edge gives the same soft edge at every size; glyphs use their distance
// field's own screen-space slope instead.
const std::string_view UiShaders::kFragment = R"(
in vec2 vLocal;
in vec2 vScreen;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vExtra;
flat in vec4 vMask;
uniform sampler2D uAtlas;
out vec4 fragColor;

float Box(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
    return length(pa - ba * h);
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

void main() {
#ifdef UI_SHAPE
    const int kind = UI_SHAPE;
#else
    int kind = int(vExtra.x + 0.5);
#endif
    float alpha;
    if (kind == 1) {
        float d = texture(uAtlas, vLocal).r;
        float w = max(fwidth(d), 1e-4) * 0.7;
        alpha = smoothstep(vShape.x - w, vShape.x + w, d);
    } else {
        vec2 p = vLocal;
        float d;
        if (kind == 0) {
            d = Box(p - vExtra.yz, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
            if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
        } else if (kind == 2) {
            float l = length(p - vShape.zw);
            d = l - vShape.x;
            if (vShape.y > 0.0) d = max(d, vShape.y - l);
        } else if (kind == 3) {
            d = Segment(p, vShape.xy, vShape.zw) - vExtra.y;
        } else {
            d = Triangle(p, vShape.xy, vShape.zw, vExtra.yz);
        }
        float pixel = max(length(fwidth(p)) * 0.7071, 1e-4);
        alpha = clamp(0.5 - d / pixel, 0.0, 1.0);
#ifndef UI_SHAPE
        if (vExtra.w < 1.0) {
            float a = atan(p.x, p.y);
            if (a < 0.0) a += 6.2831853;
            if (a > vExtra.w * 6.2831853) alpha = 0.0;
        }
#endif
    }
    if (vMask.z > 0.0) alpha *= clamp(vMask.z - length(vScreen - vMask.xy) + 0.5, 0.0, 1.0);
    float a = vColor.a * alpha;
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace sr
