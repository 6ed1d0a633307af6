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

std::string SeedSettings() {
    // The game's own layout of the file, with audible sound, the cursor moving at
    // the mouse's pace and the tutorial before the first game.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n\r\n<Settings>\r\n\r\n"
           "\t<VolumeMusic>0.700</VolumeMusic>\r\n"
           "\t<VolumeSound>0.700</VolumeSound>\r\n"
           "\t<MouseSensivity>1.000</MouseSensivity>\r\n"
           "\t<FullScreen>false</FullScreen>\r\n"
           "\t<AdvancedCursor>false</AdvancedCursor>\r\n"
           "\t<ShowTutorial>true</ShowTutorial>\r\n\r\n"
           "</Settings>\r\n";
}

bool WriteDemoData(const std::string& folder, const std::string& fontPath, std::string* error) {
    DataSet data;
    return BuildDemoData(fontPath, data, error) && WriteDataFolder(data, folder, error);
}

bool WriteDataFolder(const DataSet& data, const std::string& folder, std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        *error = "cannot create " + folder + ": " + code.message();
        return false;
    }
    return data.Write(folder, error) && WriteSeedSettings(folder, error);
}

bool WriteSeedSettings(const std::string& folder, std::string* error) {
    // Loose in the folder, never in an archive (which would hide the player's own
    // file), and only when the player has none yet.
    const std::filesystem::path settings = std::filesystem::path(folder) / kSettingsFile;
    std::error_code code;
    if (std::filesystem::exists(settings, code)) return true;
    const std::filesystem::path partial = settings.string() + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << SeedSettings();
        if (!out.flush()) {
            *error = "cannot write " + partial.string();
            return false;
        }
    }
    std::filesystem::rename(partial, settings, code);
    if (code) {
        *error = "cannot write " + settings.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace vendrask::demodata
