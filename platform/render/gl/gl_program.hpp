#pragma once
// GlProgram: a linked vertex + fragment shader pair ("#version 300 es") with its uniforms found by
// name once. GL thread only, while the context that built it is current.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/gl_api.hpp"

namespace rd::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; attribute names are bound to locations 0, 1, ... in order. False with the
    /// compiler's words in `error`.
    bool build(std::string_view vertex, std::string_view fragment, const std::vector<std::string>& attributes,
               std::string& error);
    /// Makes this the program that draws.
    void use() const { glUseProgram(m_program); }
    /// Location of a uniform, -1 when the shader has none by that name (setting -1 is ignored by GL).
    /// Names are kept by address: pass string literals.
    GLint uniform(const char* name);

    /// Sets a uniform of the program in use (a missing one is ignored).
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, glm::vec2 v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, glm::vec3 v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, glm::vec4 v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
    void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint m_program = 0;
    std::unordered_map<const char*, GLint> m_uniforms;
};

} // namespace rd::gl
