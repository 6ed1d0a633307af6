/*
 * Passes the arguments after the program name to RunPreview and returns its status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tools/preview/preview_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vendrask::preview::RunPreview(args, stderr);
}
