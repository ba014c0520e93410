/*
 * Defines the GL entry points as function pointers, fills them in through SDL, and builds shader
 * programs with them. loadFunctions must run with a GL context current and before buildProgram,
 * whose calls all go through these pointers. Shader and program failures are logged under the
 * caller's label and reported as 0, which GL does not use as a valid name.
 */
#include "engine/gfx/GLFunctions.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
// The list macro applies a given macro to each type and name, so the definitions here and the
// loading below stay in step.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
}

bool loadFunctions() {
    // A missing entry point does not end the loading, so one run logs all that are absent.
    bool ok = true;
#define ENGINE_GL_LOAD(type, name)                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name) {                                                 \
        log("GL: entry point %s is missing", #name);             \
        ok = false;                                              \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    loaded = ok;
    return ok;
}

bool functionsLoaded() {
    return loaded;
}

namespace {

GLuint compileShader(const char* who, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so the log call gets a terminated string even if the driver writes nothing.
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log("%s: shader does not compile: %s", who, message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* who, const char* vertexSource, const char* fragmentSource,
                    std::initializer_list<AttributeBinding> attributes) {
    GLuint vs = compileShader(who, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compileShader(who, GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before this check, so errors in both are logged; the one that did
    // compile must still be deleted.
    if (!vs || !fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        if (fs) {
            glDeleteShader(fs);
        }
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    for (const AttributeBinding& attribute : attributes) {
        // Attribute locations take effect at link time, so they have to be bound before
        // glLinkProgram.
        glBindAttribLocation(program, attribute.location, attribute.name);
    }
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so this
    // covers the failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        log("%s: shader program does not link: %s", who, message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::gl
