#pragma once
// GLSL bodies of every program the renderer uses, written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: only the version line (and ES's default precision) differs, added by
// ComposeShader. Keep bodies to the common subset: layout locations on inputs and outputs,
// texture(), no geometry shaders, no double precision.
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class GlslDialect { Desktop330, Es300 };

struct ShaderProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
    // #defines a variant may set; each subset is a program (the mesh shader's keywords).
    std::vector<const char*> variantDefines;
};

const ShaderProgramSource& MeshProgram();
const ShaderProgramSource& ShadowProgram();
const ShaderProgramSource& ParticleProgram();
const ShaderProgramSource& UiProgram();
std::vector<const ShaderProgramSource*> AllPrograms();

// Version line, ES default precision, one "#define NAME" per define, then the body.
std::string ComposeShader(std::string_view body, GlslDialect dialect,
                          const std::vector<std::string>& defines);
// The defines of variant `bits`: bit i set takes source.variantDefines[i].
std::vector<std::string> VariantDefines(const ShaderProgramSource& source, uint32_t bits);

}  // namespace engine::render
