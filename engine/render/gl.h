#pragma once
// The one place the GL loader is included, so a GLES/WebGL build can swap it.
#include <epoxy/gl.h>
