#pragma once
// The one place that includes OpenGL: the OpenGL ES 3.0 API, which is also what WebGL2 offers, so the
// drawing code builds unchanged for the desktop (GLES through Mesa or the driver) and the web. No
// function loader is needed: the GLES library exports every entry point.

#include <GLES3/gl3.h>
