/*
 * Makes a temporary folder that a test fills with data files and roots a loader in it. File names
 * are relative to that folder and may include subfolders, which are created when needed. The
 * folder and all its contents go when the object is destroyed.
 */
#include "tests/game/play/play_data_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/framework/framework_test_env.h"

namespace vendrask::testing {

PlayDataFolder::PlayDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendrask-play-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the X's in place, so pattern now holds the real path. The slash is
    // needed because file names are simply appended to root_.
    root_ = pattern + "/";
    loader_ = std::make_unique<torvane::Loader>(torvane::WString(root_.c_str()));
}

PlayDataFolder::~PlayDataFolder() {
    loader_.reset();
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

void PlayDataFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = root_ + name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PlayDataFolder::CopyTestFont(const std::string& name) const {
    const std::filesystem::path file = root_ + name;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(torvane::testing::TestFontPath, file,
                               std::filesystem::copy_options::overwrite_existing);
}

std::string LinearAnimation(const std::string& target, const std::string& param, const std::string& length) {
    return "<anim><fixed_type><PrimitiveAnimation Target=\"" + target + "\" Param=\"" + param +
           "\"><Envelope><Keys><Key Time=\"0\" Value=\"0\" Linear=\"1\"/><Key Time=\"" + length +
           "\" Value=\"" + length + "\"/></Keys></Envelope></PrimitiveAnimation></fixed_type></anim>";
}

}  // namespace vendrask::testing
