// GLSL sources of the GL backend: lit meshes, the gradient sky, billboard effects, the UI.
#pragma once

namespace engine::detail::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec2 u_uvScale;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvScale;
    gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform int u_unlit;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;
void main() {
    vec4 base = u_color * texture(u_texture, v_uv);
    vec3 c = base.rgb;
    if (u_unlit == 0) {
        vec3 n = normalize(v_normal);
        float direct = max(dot(n, -u_lightDir), 0.0);
        vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y)
                                  : mix(u_ambientEquator, u_ambientGround, -n.y);
        c = base.rgb * (ambient * 0.62 + u_lightColor * direct * 0.58);
    }
    c += u_emission;
    if (u_fog == 1) {
        float d = distance(v_world, u_cameraPos);
        float f = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
        c = mix(c, u_fogColor, f);
    }
    o_color = vec4(c, base.a);
}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverseViewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
out vec4 o_color;
void main() {
    vec4 a = u_inverseViewProj * vec4(v_ndc, -1.0, 1.0);
    vec4 b = u_inverseViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = pow(abs(dir.y), u_exponent);
    vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, t) : mix(u_horizon, u_bottom, t);
    o_color = vec4(c, 1.0);
}
)";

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

inline constexpr const char* kFxFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_shape;  // 0 textured, 1 soft disc, 2 blob shadow
out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_texture, v_uv);
    float r = length(v_uv * 2.0 - 1.0);
    if (u_shape == 1) c.a *= 1.0 - smoothstep(0.55, 1.0, r);
    if (u_shape == 2) c.a *= 1.0 - smoothstep(0.15, 1.0, r);
    if (c.a <= 0.002) discard;
    o_color = c;
}
)";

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

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_alphaTexture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = u_alphaTexture == 1 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

}  // namespace engine::detail::shaders
