#pragma once
// GL calls counted around the entry points: a program that links this file with
// -Wl,--wrap=glDrawArrays,--wrap=glDrawElements,--wrap=glBufferData,--wrap=glTexImage2D counts every
// draw call, vertex upload and texture the game's own drawing code makes, without the code knowing.

namespace rd::gl_counts {

long drawCalls();
long uploads(); ///< glBufferData calls: vertex data sent to the GPU
long textures(); ///< glTexImage2D calls: textures (re)made

} // namespace rd::gl_counts
