#pragma once
// GL calls counted around the entry points: a program that links this file with
// -Wl,--wrap=glDrawArrays,--wrap=glDrawElements,--wrap=glBufferData counts every draw call and vertex
// upload the game's own drawing code makes, without the code knowing.

namespace rd::gl_counts {

long drawCalls();
long uploads(); ///< glBufferData calls: vertex data sent to the GPU

} // namespace rd::gl_counts
