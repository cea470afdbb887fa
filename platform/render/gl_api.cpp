/*
 * Resolves each listed function through the caller's loader, stopping at the first null; entries
 * after that one keep their previous values.
 */
#include "platform/render/gl_api.hpp"

namespace qv::render {

bool GlApi::load(GetProcAddress getProc, std::string& missing) {
#define QV_GL_LOAD(type, name)                          \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        missing = "gl" #name;                           \
        return false;                                   \
    }
    QV_GL_FUNCTIONS(QV_GL_LOAD)
#undef QV_GL_LOAD
    return true;
}

}  // namespace qv::render
