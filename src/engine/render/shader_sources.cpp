#include "engine/render/shader_sources.h"

#include <cstdint>

namespace engine::render {

namespace {

// Attribute locations 0-1 and 8 per vertex, 2-7 and 9 per instance (see MeshInstance).
//
// Light, all per vertex (a face is one colour anyway): the face's own shade, the key light, a
// hemisphere fill from the sky colour above to the ground colour below, a rim at silhouettes for meshes that ask for one,
// emission, then an optional tone map (a fitted filmic curve), the fog and the hit flash. The fog
// too is one value a face, from its last corner: under software GL a value interpolated across the
// screen adds to the cost of every pixel, and the ground is a grid of cells small enough to fade by.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 8) in float aShade;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 9) in vec4 iLook;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uRimColor;
uniform vec3 uCameraPosition;
// x = fog start, y = 1 / (end - start), or 0 for no fog.
uniform vec2 uFog;
uniform vec3 uFogColor;
// x = 1 to tone map, y = exposure.
uniform vec2 uToneMap;
// What a screen-wide veil drawn later does to this colour (see screen_veil.h).
uniform float uVeilScale;
uniform vec3 uVeilOffset;
// Every primitive carries its face normal at all three corners, so a face's colour is one value:
// not interpolating it is the same picture for less work a fragment.
flat out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 albedo = iColor.rgb;
    albedo = mix(albedo, vec3(dot(albedo, vec3(0.299, 0.587, 0.114))), clamp(iEmission.a, 0.0, 1.0));
#ifdef UNLIT
    vec3 lit = min(albedo + iEmission.rgb, vec3(1.0));
#else
    // Faces keep their normal under non-uniform scale through the inverse transpose.
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 fill = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    vec3 toEye = uCameraPosition - world.xyz;
    float eyeDistance = length(toEye);
    float facing = max(dot(n, toEye / max(eyeDistance, 1e-4)), 0.0);
    float rim = iLook.x * (1.0 - facing) * (1.0 - facing);
    vec3 lit = albedo * aShade * (fill + uLightColor * diffuse) + uRimColor * rim + iEmission.rgb;
    if (uToneMap.x > 0.5) {
        vec3 x = lit * uToneMap.y;
        lit = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
    }
    lit = mix(clamp(lit, 0.0, 1.0), uFogColor, clamp((eyeDistance - uFog.x) * uFog.y, 0.0, 1.0));
#endif
    lit = mix(lit, vec3(1.0), clamp(iLook.y, 0.0, 1.0));
    vColor = vec4(lit * uVeilScale + uVeilOffset, iColor.a);
}
)";

// Grey mixing, lighting and the veil are settled in the vertex stage, so only the finished face
// colour arrives here.
const char* const kColorFragment = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Lays the quad flat in the xz plane around the centre, scaled by the radius in w: a radius of 2
// covers 4 by 4 units. The lift of 0.01 in y separates it from ground at the same height.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterRadius;
layout(location = 2) in float iOpacity;
uniform mat4 uViewProjection;
out vec2 vCorner;
flat out float vOpacity;
void main() {
    vec3 p = iCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCenterRadius.w;
    gl_Position = uViewProjection * vec4(p.x, p.y + 0.01, p.z, 1.0);
    vCorner = aCorner;
    vOpacity = iOpacity;
}
)";

// Opacity is full out to 0.35 of the radius, half at 0.675 and zero from 1 on, so the quad's
// corners, at about 1.41, never show and the blob looks round.
const char* const kShadowFragment = R"(
in vec2 vCorner;
flat in float vOpacity;
uniform vec3 uShadowColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, d));
    fragColor = vec4(uShadowColor, a);
}
)";

// Spans the quad with the camera's own axes, which is what turns the sprite to face it. Corners
// run from -1 to 1, hence the half: a size of 0.25 puts the edges 0.125 from the centre.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
// Additive sparks take the veil's scale only: the offset is already in what they add to.
uniform float uVeilScale;
uniform vec3 uVeilOffset;
out vec2 vCorner;
flat out vec4 vColor;
void main() {
    vec3 p = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iPositionSize.w);
    gl_Position = uViewProjection * vec4(p, 1.0);
    vCorner = aCorner;
    // Clamped first as the framebuffer would, so a veil maps the colour that would have shown.
    vColor = vec4(clamp(iColor.rgb, 0.0, 1.0) * uVeilScale + uVeilOffset, iColor.a);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, length(vCorner)));
    fragColor = vec4(vColor.rgb, a);
}
)";

// Both stages of the interface program must agree on where a veil's tint is applied.
#define SOULGATE_UI_VEIL_RULE \
    "#if (defined(UNTEXTURED) || defined(ALPHA_TEXTURE)) && !defined(GREY)\n#define VEIL_PER_VERTEX\n#endif\n"

// Maps pixels to clip space: on a screen 1920 wide, x = 480 becomes -0.5. Plain and alpha-textured
// variants can take the veil per vertex, because an affine map survives interpolation. A colour
// texture or grey mixing still changes the colour afterwards, so those variants apply it in the
// fragment stage.
const char* const kUiVertex = SOULGATE_UI_VEIL_RULE R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform float uVeilScale;
uniform vec3 uVeilOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
#ifdef VEIL_PER_VERTEX
    vColor = vec4(aColor.rgb * uVeilScale + uVeilOffset, aColor.a);
#else
    vColor = aColor;
#endif
}
)";

// Under software GL a texture fetch is most of a fragment's cost, and the interface's large
// panels are plain shapes: those take the variant that samples nothing.
const char* const kUiFragment = SOULGATE_UI_VEIL_RULE R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uEffectAmount;
uniform float uVeilScale;
uniform vec3 uVeilOffset;
layout(location = 0) out vec4 fragColor;
void main() {
#if defined(UNTEXTURED)
    vec4 c = vColor;
#elif defined(ALPHA_TEXTURE)
    vec4 c = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#else
    vec4 c = vColor * texture(uTexture, vUv);
#endif
#ifdef GREY
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), clamp(uEffectAmount, 0.0, 1.0));
#endif
#ifndef VEIL_PER_VERTEX
    c.rgb = c.rgb * uVeilScale + uVeilOffset;
#endif
    fragColor = c;
}
)";
#undef SOULGATE_UI_VEIL_RULE

}  // namespace

// The source is built on the first call and lives as long as the process, so the reference can be
// kept. UNLIT must stay bit 0: ScenePass builds exactly the masks 0 and 1.
const ShaderProgramSource& MeshProgram() {
    static const ShaderProgramSource s{"mesh", kMeshVertex, kColorFragment, {"UNLIT"}};
    return s;
}
const ShaderProgramSource& ShadowProgram() {
    static const ShaderProgramSource s{"blob shadow", kShadowVertex, kShadowFragment, {}};
    return s;
}
// One variant serves both blended and additive sprites; they differ only in blend function and
// veil offset.
const ShaderProgramSource& ParticleProgram() {
    static const ShaderProgramSource s{"particle", kParticleVertex, kParticleFragment, {}};
    return s;
}
const ShaderProgramSource& UiProgram() {
    // A name's position is its bit: UNTEXTURED 1, ALPHA_TEXTURE 2, GREY 4. A mask of 6 therefore
    // gives a grey alpha-textured variant, and reordering the list would change what each mask
    // means.
    static const ShaderProgramSource s{"interface", kUiVertex, kUiFragment, {"UNTEXTURED", "ALPHA_TEXTURE", "GREY"}};
    return s;
}

// The pointers refer to function statics, so they stay valid after the vector is gone. A new
// program has to be added here by hand.
std::vector<const ShaderProgramSource*> AllPrograms() {
    return {&MeshProgram(), &ShadowProgram(), &ParticleProgram(), &UiProgram()};
}

std::string ComposeShader(std::string_view body, GlslDialect dialect,
                          const std::vector<std::string>& defines) {
    // The version line must open the text. GLSL ES gives fragment shaders no default float
    // precision, so that dialect declares it.
    std::string s = dialect == GlslDialect::Es300
                        ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                        : "#version 330 core\n";
    // Defines go before the body because its #ifdef lines test them; they carry no value.
    for (const auto& d : defines) s += "#define " + d + "\n";
    s += body;
    return s;
}

std::vector<std::string> VariantDefines(const ShaderProgramSource& source, uint32_t bits) {
    std::vector<std::string> defines;
    // Bits without a matching name are ignored: for the mesh program, 1 gives UNLIT and 2 gives
    // nothing. The limit of 32 keeps the shift within the mask's width.
    for (size_t i = 0; i < source.variantDefines.size() && i < 32; ++i)
        if (bits & (1u << i)) defines.emplace_back(source.variantDefines[i]);
    return defines;
}

}  // namespace engine::render
