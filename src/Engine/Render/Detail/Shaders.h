// GLSL sources of the GL backend: lit meshes, the gradient sky, billboard effects, the UI.
#pragma once

namespace engine::detail::shaders {

// Each program is built in variants: the backend puts "#define NAME" lines after the version
// line for the features a draw needs, so no pixel pays for a feature's branch it does not use
// (a software rasteriser runs both sides of a branch on every pixel it shades).

// Meshes are drawn instanced: each instance brings its matrices and material colours.
// Variants: TEXTURED (sample the material's texture), FOG, UNLIT (no lighting), EMISSIVE.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_emission;
uniform mat4 u_viewProj;
out vec4 v_color;
#ifndef UNLIT
out vec3 v_normal;
#endif
#ifdef TEXTURED
uniform vec2 u_uvScale;
out vec2 v_uv;
#endif
#ifdef FOG
out vec3 v_world;
#endif
#ifdef EMISSIVE
out vec3 v_emission;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_color = i_color;
#ifndef UNLIT
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
#endif
#ifdef TEXTURED
    v_uv = a_uv * u_uvScale;
#endif
#ifdef FOG
    v_world = world.xyz;
#endif
#ifdef EMISSIVE
    v_emission = i_emission.rgb;
#endif
    gl_Position = u_viewProj * world;
}
)";

// The variant must have the same defines as the kMeshVertex it is linked with, or the inputs here
// have no matching outputs. u_lightDir is the way the light travels, hence the minus in the dot
// product. Emission comes after the lighting and fog comes last, so glowing parts still fade with
// distance, while alpha is left alone. With a fog range of 10 to 50, a point 30 away gets f = 0.5;
// the 0.001 floor keeps the division finite when both ends are equal.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec4 v_color;
#ifndef UNLIT
in vec3 v_normal;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
#endif
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#ifdef FOG
in vec3 v_world;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
#endif
#ifdef EMISSIVE
in vec3 v_emission;
#endif
out vec4 o_color;
void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    vec3 c = base.rgb;
#ifndef UNLIT
    vec3 n = normalize(v_normal);
    float direct = max(dot(n, -u_lightDir), 0.0);
    vec3 ambient = mix(u_ambientEquator, n.y >= 0.0 ? u_ambientSky : u_ambientGround, abs(n.y));
    c = base.rgb * (ambient * 0.62 + u_lightColor * direct * 0.58);
#endif
#ifdef EMISSIVE
    c += v_emission;
#endif
#ifdef FOG
    float d = distance(v_world, u_cameraPos);
    float f = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    c = mix(c, u_fogColor, f);
#endif
    o_color = vec4(c, base.a);
}
)";

// Needs no vertex buffer: drawing three vertices gives the corners (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen. The depth comes out as exactly 1, so over a depth buffer
// cleared to 1 the depth test must also pass on equal. sign(far.w) keeps the direction from
// flipping when w is negative.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverseViewProj;  // of the rotation only: the camera sits at the origin
out vec3 v_direction;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // The far-plane point before the divide is linear across the screen: interpolate it and
    // normalise per pixel, so the pixel shader has no matrix work.
    vec4 far = u_inverseViewProj * vec4(p, 1.0, 1.0);
    v_direction = far.xyz * sign(far.w);
    // On the far plane: drawn after the opaque meshes, only where nothing covers it.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both halves start from u_horizon where dir.y is 0, so no seam shows there. The exponent must be
// above zero; below 1 it narrows the horizon band: with 0.5, a direction at height 0.25 is already
// halfway to the top colour.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
out vec4 o_color;
void main() {
    vec3 dir = normalize(v_direction);
    float t = pow(abs(dir.y), u_exponent);
    vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, t) : mix(u_horizon, u_bottom, t);
    o_color = vec4(c, 1.0);
}
)";

// Positions are taken as world space, with no model matrix, so billboard corners must already be
// turned towards the camera when they are written to the buffer. Colour travels per vertex, which
// lets differently coloured quads share one draw.
inline constexpr const char* kFxVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Without TEXTURED the build needs DISC_INNER defined, and below 1. The uv square is remapped to
// -1..1, so the length is 0 in the middle, 1 at the rim and more in the corners, which become
// fully clear. With DISC_INNER at 0.5, a pixel at 0.75 keeps half its alpha.
inline constexpr const char* kFxFragment = R"(#version 330 core
// Variants: TEXTURED (a particle texture), or a soft disc whose edge starts at DISC_INNER.
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
void main() {
#ifdef TEXTURED
    vec4 c = v_color * texture(u_texture, v_uv);
#else
    vec4 c = v_color;
    c.a *= 1.0 - smoothstep(DISC_INNER, 1.0, length(v_uv * 2.0 - 1.0));
#endif
    if (c.a <= 0.002) discard;
    o_color = c;
}
)";

// Maps pixels to clip space: on a 1920 wide screen x = 0 gives -1, 960 gives 0 and 1920 gives 1.
// Both spaces have y pointing up, so nothing is flipped. Depth is constant, so overlaps depend on
// draw order.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// ALPHA_TEXTURE is tested first and wins if both are defined. It takes the colour from the vertex
// alone: red 0.5 under a vertex alpha of 0.8 gives 0.4.
inline constexpr const char* kUiFragment = R"(#version 330 core
// Variants: TEXTURED (an RGBA picture), ALPHA_TEXTURE (a font atlas: its red is coverage).
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
#if defined(ALPHA_TEXTURE)
    o_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
#elif defined(TEXTURED)
    o_color = v_color * texture(u_texture, v_uv);
#else
    o_color = v_color;
#endif
}
)";

}  // namespace engine::detail::shaders
