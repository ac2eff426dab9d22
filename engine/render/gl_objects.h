#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <epoxy/gl.h>

#include "engine/render/render_device.h"

namespace wb::gl {

// Move-only owner of one GL object name.
template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint id) : _id(id) {}
    ~Handle() { reset(); }
    Handle(Handle&& o) noexcept : _id(std::exchange(o._id, 0)) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            reset();
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    GLuint id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    void reset() {
        if (_id) Delete(_id);
        _id = 0;
    }

private:
    GLuint _id = 0;
};

inline void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
inline void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}

using Buffer = Handle<DeleteBuffer>;
using VertexArray = Handle<DeleteVertexArray>;
using TextureName = Handle<DeleteTexture>;
using Renderbuffer = Handle<DeleteRenderbuffer>;
using Framebuffer = Handle<DeleteFramebuffer>;

Buffer NewBuffer();
VertexArray NewVertexArray();
TextureName NewTexture();
Renderbuffer NewRenderbuffer();
Framebuffer NewFramebuffer();

// A linked program. Sources are written in the subset that GLSL 3.30 and
// GLSL ES 3.00 share; the version line is chosen for the context's API.
class Program {
public:
    Program() = default;
    // An empty program and the compiler's log in error on failure.
    static Program Build(GlApi api, std::string_view vertex, std::string_view fragment, std::string& error);

    GLuint id() const { return _program.id(); }
    explicit operator bool() const { return static_cast<bool>(_program); }
    void Use() const { glUseProgram(_program.id()); }
    // -1 for a uniform the program does not have (set calls then do nothing).
    GLint Uniform(const char* name);

private:
    Handle<DeleteProgram> _program;
    std::unordered_map<std::string, GLint> _uniforms;
};

// The version line for the context's API.
std::string_view ShaderHeader(GlApi api);

}  // namespace wb::gl
