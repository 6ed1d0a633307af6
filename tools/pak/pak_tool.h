#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vendrask::pak {

// The archive tool's commands, given the arguments after the program name:
//   create [--compress] ARCHIVE DIR | list ARCHIVE | extract ARCHIVE DIR
// Listings go to `out`; a failure writes one line to `err`. Returns the exit status.
int RunPakTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace vendrask::pak
