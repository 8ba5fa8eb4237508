/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers its uniform
 * locations. build() comes before uniform(), and all of it needs the GL context current, the
 * destructor included.
 */
#include "platform/render/gl/gl_program.hpp"

namespace rd::gl {

namespace {

GLuint compile(GLenum kind, std::string_view source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a null character.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(s, 1, &text, &length);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (m_program) glDeleteProgram(m_program);
}

// The old program and its uniforms are replaced only after a successful link, so a failed rebuild
// leaves them usable.
bool GlProgram::build(std::string_view vertex, std::string_view fragment, const std::vector<std::string>& attributes,
                      std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Bindings take effect at link time, so they come first; the attribute at index 0 gets
    // location 0.
    for (std::size_t i = 0; i < attributes.size(); ++i) glBindAttribLocation(p, static_cast<GLuint>(i), attributes[i].c_str());
    glLinkProgram(p);
    // Attached shaders are only marked here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    if (m_program) glDeleteProgram(m_program);
    m_program = p;
    // Locations belong to one linked program and may differ in the next.
    m_uniforms.clear();
    return true;
}

// A missing name is cached as -1 too, which GL ignores when a uniform is set.
GLint GlProgram::uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    const GLint loc = glGetUniformLocation(m_program, name);
    m_uniforms.emplace(name, loc);
    return loc;
}

} // namespace rd::gl
