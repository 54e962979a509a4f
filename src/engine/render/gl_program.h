#pragma once
// Compiling and linking the renderer's GLSL programs in the current GL context.
#include "engine/render/shader_sources.h"

#include "engine/compat/gl.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine::render {

// A byte offset into the bound buffer, as glVertexAttribPointer and glDrawElements take it.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The dialect of the current context: ES 3.0 on a GLES context, 3.3 core otherwise.
GlslDialect CurrentDialect();

// 0 with the compiler's or linker's log (naming the program and stage) on failure.
GLuint BuildProgram(const ShaderProgramSource& source, GlslDialect dialect,
                    const std::vector<std::string>& defines, std::string& error);

}  // namespace engine::render
