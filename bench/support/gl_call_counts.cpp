/*
 * Counts GL draw, buffer and texture calls by standing between the caller and the GL library. With
 * the linker's wrap option, a call to a named GL function lands in its __wrap_ twin, which adds
 * one to a counter and passes the arguments on unchanged through the __real_ name. The counters
 * only grow, so the cost of a span is the difference between two readings.
 */
#include "bench/support/gl_call_counts.hpp"

#include <GLES3/gl3.h>

namespace {
long g_drawCalls = 0;
long g_uploads = 0;
long g_textures = 0;
} // namespace

extern "C" {
void __real_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void __real_glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                         GLenum format, GLenum type, const void* pixels);
void __wrap_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    ++g_uploads;
    __real_glBufferData(target, size, data, usage);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++g_drawCalls;
    __real_glDrawArrays(mode, first, count);
}
// Shares its counter with glDrawArrays, so one call of each adds 2, whatever their vertex counts.
void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++g_drawCalls;
    __real_glDrawElements(mode, count, type, indices);
}
void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                         GLenum format, GLenum type, const void* pixels) {
    ++g_textures;
    __real_glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
}
}

namespace rd::gl_counts {

long drawCalls() { return g_drawCalls; }
long uploads() { return g_uploads; }
long textures() { return g_textures; }

} // namespace rd::gl_counts
