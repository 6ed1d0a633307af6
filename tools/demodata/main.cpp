// Writes the demo data set: vendrask-demodata OUT_DIR [FONT]
// or only the seed settings, when the folder has none: vendrask-demodata --settings OUT_DIR
#include <cstdio>
#include <string>

#include "tools/demodata/demo_data.h"

int main(int argc, char** argv) {
    const bool settingsOnly = argc == 3 && std::string(argv[1]) == "--settings";
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vendrask-demodata OUT_DIR [FONT.ttf] | --settings OUT_DIR\n");
        return 2;
    }
    std::string error;
    const bool ok = settingsOnly ? vendrask::demodata::WriteSeedSettings(argv[2], &error)
                                 : vendrask::demodata::WriteDemoData(
                                       argv[1], argc == 3 ? argv[2] : vendrask::demodata::kDefaultFontPath, &error);
    if (!ok) {
        std::fprintf(stderr, "vendrask-demodata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
