/*
 * Turns a shader source pair into a linked GL program, or into 0 and a readable error.
 * BuildProgram composes each stage for the dialect and defines, has Compile build it, then links
 * the two. Each failure path deletes the GL objects made so far, so the caller owns nothing but a
 * returned program. A GL context must be current.
 */
#include "engine/render/gl_program.h"

namespace engine::render {

namespace {

GLuint Compile(GLenum stage, const std::string& text, const std::string& what, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 when there is no log, so the buffer
    // holds at least one character.
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Going through c_str() ends the text at the first null, leaving the padding out of the
    // message.
    error = what + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.c_str();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlslDialect CurrentDialect() {
    return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300;
}

GLuint BuildProgram(const ShaderProgramSource& source, GlslDialect dialect,
                    const std::vector<std::string>& defines, std::string& error) {
    std::string what =
        std::string(source.name) + (dialect == GlslDialect::Es300 ? " (GLSL ES 3.00)" : " (GLSL 3.30)");
    // The defines go into the label so that an error tells which variant failed.
    for (const auto& d : defines) what += " " + d;
    GLuint vs = Compile(GL_VERTEX_SHADER, ComposeShader(source.vertex, dialect, defines), what, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, ComposeShader(source.fragment, dialect, defines), what, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = what + " link: " + log.c_str();
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine::render
