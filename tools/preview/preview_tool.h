#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vendrask::preview {

// The preview tool's command line, given the arguments after the program name:
//   DATA_DIR SCENE OUT.png [--size WxH] [--pak NAME]... [--anim FILE --time SECONDS]
// The animation is bound to the scene and advanced by that time before drawing.
// A failure writes one line to `err`. Returns the exit status.
int RunPreview(const std::vector<std::string>& args, std::FILE* err);

}  // namespace vendrask::preview
