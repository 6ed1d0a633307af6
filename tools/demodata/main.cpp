// Writes the demo data set: vendrask-demodata OUT_DIR [FONT]
#include <cstdio>
#include <string>

#include "tools/demodata/demo_data.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vendrask-demodata OUT_DIR [FONT.ttf]\n");
        return 2;
    }
    const std::string font = argc == 3 ? argv[2] : vendrask::demodata::kDefaultFontPath;
    std::string error;
    if (!vendrask::demodata::WriteDemoData(argv[1], font, &error)) {
        std::fprintf(stderr, "vendrask-demodata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
