#include "engine/gfx/GLFunctions.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
}

bool loadFunctions() {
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

}  // namespace engine::gl
