/*
 * Creates OpenGL objects inside move-only handles and builds shader programs, so it needs a
 * current context. Program::Build compiles both stages behind a header chosen for the API, links
 * them, and gives the program to its handle only once linking has succeeded.
 */
#include "engine/render/gl_objects.h"

#include <vector>

namespace wb::gl {

Buffer NewBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}

VertexArray NewVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}

TextureName NewTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return TextureName(id);
}

Renderbuffer NewRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

Framebuffer NewFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}

// The body must not bring its own #version, since GLSL wants that line first. ES has no default
// float precision in fragment shaders, so the precision line is required there.
std::string_view ShaderHeader(GlApi api) {
    // Precision statements are legal (and ignored) in desktop GLSL too.
    return api == GlApi::Es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminator and is 0 without a log; one zero byte at least
    // keeps the returned text terminated.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum stage, GlApi api, std::string_view body, std::string& error) {
    const std::string header(ShaderHeader(api));
    const char* parts[2] = {header.c_str(), body.data()};
    // Explicit lengths are needed because a string_view need not end in a zero byte.
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program Program::Build(GlApi api, std::string_view vertex, std::string_view fragment, std::string& error) {
    Program p;
    GLuint vs = Compile(GL_VERTEX_SHADER, api, vertex, error);
    if (!vs) return p;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, api, fragment, error);
    if (!fs) {
        // The vertex shader is still a raw name without a handle, so this early exit has to delete
        // it.
        glDeleteShader(vs);
        return p;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // for both link results.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return p;
    }
    p._program = Handle<DeleteProgram>(program);
    return p;
}

GLint Program::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(_program.id(), name);
    // A location of -1 is cached too, so a missing uniform is looked up just once; locations stay
    // fixed because the program is linked only in Build.
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace wb::gl
