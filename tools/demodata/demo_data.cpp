#include "tools/demodata/demo_data.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/demodata/play_data.h"
#include "tools/demodata/scene_parts.h"
#include "tools/demodata/shell_data.h"

namespace vendrask::demodata {

bool BuildDemoData(const std::string& fontPath, DataSet& data, std::string* error) {
    std::ifstream font(fontPath, std::ios::binary);
    std::vector<uint8_t> fontBytes((std::istreambuf_iterator<char>(font)), std::istreambuf_iterator<char>());
    if (!font.good() && !font.eof()) fontBytes.clear();
    if (fontBytes.empty()) {
        *error = "cannot read the font " + fontPath;
        return false;
    }
    // The loading screen's texts need the font before the resources are mounted.
    data.Add(kLoadingPack, kFont, std::move(fontBytes));
    return AddShellData(data, error) && AddPlayData(data, error);
}

bool WriteDemoData(const std::string& folder, const std::string& fontPath, std::string* error) {
    DataSet data;
    if (!BuildDemoData(fontPath, data, error)) return false;
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        *error = "cannot create " + folder + ": " + code.message();
        return false;
    }
    return data.Write(folder, error);
}

}  // namespace vendrask::demodata
