#pragma once
// The shaders, in GLSL ES 3.00 so WebGL2 takes them as they are. Colours leave every shader
// premultiplied by alpha (blend ONE, ONE_MINUS_SRC_ALPHA); a glow writes alpha 0 and so adds.

#include <string_view>

namespace rd::gl::shaders {

/// Lit, textured meshes, in variants: the painter puts `#define`s after the version line for what a
/// mesh needs (see ScenePainter: MeshLook), so no pixel pays for work its surface does not show.
///   SPECULAR    the sun's highlight (a material that shines)
///   FOG         the haze with distance (somewhere on the mesh it shows)
///   VERTEX_LIT  the sun and sky light at the corners: a mesh whose every triangle is flat (a box, a
///               plane: water, backdrops, blocks) has the same light all over a face, so it is exact
///   VERTEX_HAZE with VERTEX_LIT and no highlight, the haze and the sky's rim light at the corners too:
///               both change smoothly with the distance and the angle to the eye, so across a triangle
///               small against its distance (the backdrop's grid) they change less than a colour step,
///               and the pixels keep only a fetch and a few multiplies
/// The wave bends the mesh up and down behind uWave.z along its -Z axis (the tail of a mesh that looks
/// along +Z).
inline constexpr std::string_view kMeshVertex = R"(#version 300 es
precision highp float;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec3 uWave;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef VERTEX_LIT
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vLight;
#endif
#ifdef VERTEX_HAZE
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec2 vHaze; // x: the rim light's share, y: the haze's
#endif
void main() {
    vec3 p = aPosition;
    float along = -p.z;
    float weight = smoothstep(uWave.z, uWave.z + 1.8, along);
    p.y += uWave.x * weight * sin(uWave.y - along * 3.0);
    vec4 world = uModel * vec4(p, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
#ifdef VERTEX_LIT
    float wrapped = max((dot(vNormal, uSunDir) + 0.3) / 1.3, 0.0);
    vLight = mix(uGroundAmbient, uSkyAmbient, vNormal.y * 0.5 + 0.5) + uSunColor * wrapped;
#endif
#ifdef VERTEX_HAZE
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
    float r = 1.0 - max(dot(vNormal, toEye / max(dist, 1e-6)), 0.0);
    vHaze.x = r * r * r * 0.22;
    vHaze.y = 0.0;
#ifdef FOG
    float t = dist * uFogDensity;
    vHaze.y = clamp(1.0 - exp(-t * sqrt(t)), 0.0, 1.0);
#endif
#endif
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

inline constexpr std::string_view kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uSpecular;
#ifdef VERTEX_LIT
in vec3 vLight;
#endif
#ifdef VERTEX_HAZE
in vec2 vHaze;
#endif
out vec4 fragColor;
// Powers by multiplication and the fog's 1.5 power as t * sqrt(t): on a software renderer a pow()
// is a logarithm and an exponential per pixel, and this shader covers most of the screen. Faces are
// culled behind, so every pixel drawn faces the eye.
void main() {
    vec4 base = texture(uTexture, vUv) * vColor * uColor;
#ifdef VERTEX_HAZE
    vec3 c = mix(base.rgb * vLight + uSkyAmbient * vHaze.x, uFogColor, vHaze.y);
#else
#ifdef VERTEX_LIT
    vec3 n = vNormal; // one unit normal at every corner of a flat face
    vec3 c = base.rgb * vLight;
#else
    vec3 n = normalize(vNormal);
    float wrapped = max((dot(n, uSunDir) + 0.3) / 1.3, 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 c = base.rgb * (ambient + uSunColor * wrapped);
#endif
    vec3 toEye = uCameraPos - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-6);
#ifdef SPECULAR
    float s = max(dot(n, normalize(uSunDir + v)), 0.0);
    float s2 = s * s;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    c += uSunColor * (s32 * s8 * uSpecular);
#endif
    float r = 1.0 - max(dot(n, v), 0.0);
    c += uSkyAmbient * (r * r * r * 0.22);
#ifdef FOG
    float t = dist * uFogDensity;
    float fog = 1.0 - exp(-t * sqrt(t));
    c = mix(c, uFogColor, clamp(fog, 0.0, 1.0));
#endif
#endif
    fragColor = vec4(c * base.a, base.a);
}
)";

/// The sky behind the scene: a gradient over a full-screen triangle, brightest at the horizon.
inline constexpr std::string_view kSkyVertex = R"(#version 300 es
precision highp float;
in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uHorizonY;
out vec4 fragColor;
void main() {
    float t = smoothstep(uHorizonY - 0.15, 1.0, vNdc.y);
    vec3 c = mix(uHorizon, uTop, t);
    // A faint warm glow low on the left, where the sun is.
    c += vec3(0.10, 0.08, 0.02) * dot(uHorizon, vec3(0.33)) * exp(-length(vec2(vNdc.x + 0.7, (vNdc.y - 0.55) * 1.6)) * 2.2);
    fragColor = vec4(c, 1.0);
}
)";

/// The world drawn smaller than the window (dynamic resolution), stretched over the whole window.
inline constexpr std::string_view kStretchVertex = R"(#version 300 es
precision highp float;
in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr std::string_view kStretchFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";

/// Camera-facing particles, already placed in world space by the CPU.
inline constexpr std::string_view kParticleVertex = R"(#version 300 es
precision highp float;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
in float aGlow;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vGlow;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vGlow;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float a = t.a * vColor.a;
    fragColor = vec4(t.rgb * vColor.rgb * a, a * (1.0 - vGlow));
}
)";

/// The interface's plain pictures and rectangles: the texture times the colour, nothing else, for the
/// pictures that cover most of a screen (backdrops, panels, tiles) to cost a fetch and a multiply.
inline constexpr std::string_view kUiPictureVertex = R"(#version 300 es
precision highp float;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

inline constexpr std::string_view kUiPictureFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

/// The interface's text, its shadows and the fills of filled images cut here, in window pixels.
/// vParams: x = 0 picture, 1 text, 2 soft text shadow; y = fill method (0 none, 1 horizontal,
/// 2 vertical, 3 radial from the top, clockwise); z = fill amount.
inline constexpr std::string_view kUiVertex = R"(#version 300 es
precision highp float;
in vec2 aPosition;
in vec2 aUv;
in vec2 aLocal;
in vec4 aColor;
in vec3 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec3 vParams;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vParams = aParams;
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

inline constexpr std::string_view kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec3 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
// The turn of (x, y) counter-clockwise from +x, 0 to 4, growing with the angle (no arc tangent).
float diamondTurn(float x, float y) {
    if (y >= 0.0) return x >= 0.0 ? y / (x + y) : 1.0 - x / (-x + y);
    return x < 0.0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
}
void main() {
    float method = vParams.y;
    float amount = vParams.z;
    if (method > 0.5) {
        if (method < 1.5) {
            if (vLocal.x > amount) discard;
        } else if (method < 2.5) {
            if (vLocal.y > amount) discard;
        } else {
            // Clockwise from straight up; the amount comes as the turn where the fill ends.
            vec2 d = vLocal - 0.5;
            if (diamondTurn(d.y, d.x) > amount) discard;
        }
    }
    // One fetch for pictures and glyphs alike: pictures at the level their size on the screen asks,
    // glyphs biased down to the base level (their distance is resolved per pixel, and the glyphs'
    // mipmaps are not kept up to date).
    vec4 t = texture(uTexture, vUv, vParams.x < 0.5 ? 0.0 : -32.0);
    if (vParams.x < 0.5) {
        fragColor = t * vec4(vColor.rgb * vColor.a, vColor.a);
    } else {
        float d = t.r;
        float a;
        if (vParams.x < 1.5) {
            float w = max(fwidth(d) * 0.7, 0.004);
            a = smoothstep(0.5 - w, 0.5 + w, d);
        } else {
            a = smoothstep(0.2, 0.55, d) * 0.55;
        }
        a *= vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
    }
}
)";

} // namespace rd::gl::shaders
