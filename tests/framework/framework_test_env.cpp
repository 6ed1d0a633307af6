/*
 * Builds the surroundings of a framework test: a temporary folder to fill with files, archives and
 * generated images, and a fixture that opens a window and a loader on that folder. The fixture
 * deletes its loader in DestroyLoader, which a test may call early and the destructor calls again.
 * Failures to make the folder, an archive or an image are thrown as runtime_error.
 */
#include "tests/framework/framework_test_env.h"

#include <stdlib.h>

#include <SDL.h>

#include <fstream>

#include "platform/os_test_hooks.h"
#include "platform/os_window.h"
#include "tools/pak/pak_writer.h"
#include "tools/preview/png_image.h"

namespace torvane::testing {

const char* const TestFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

DataFolder::DataFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vendrask-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

DataFolder::~DataFolder() {
    // With an error code remove_all reports failures there instead of throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

WString DataFolder::Root() const {
    return WString((path_.string() + "/").c_str());
}

void DataFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void DataFolder::WritePak(const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& entries) const {
    vendrask::pak::PakWriter writer;
    for (const auto& [entry, contents] : entries) writer.Add(entry, std::string_view(contents));
    std::string error;
    if (!writer.Write((path_ / name).string(), false, &error)) throw std::runtime_error(error);
}

void DataFolder::Copy(const std::filesystem::path& from, const std::string& name) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::filesystem::copy_file(from, path_ / name, std::filesystem::copy_options::overwrite_existing);
}

std::string PngBytes(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
    std::string bytes;
    std::string error;
    if (!vendrask::preview::EncodePng({width, height, pixels}, &bytes, &error))
        throw std::runtime_error(error);
    return bytes;
}

std::string SolidPng(uint32_t width, uint32_t height, uint32_t argb) {
    // Widening before the multiplication keeps the pixel count from wrapping at 32 bits.
    return PngBytes(width, height, std::vector<uint32_t>(size_t{width} * height, argb));
}

// data_ is declared ahead of loader_ and so is constructed first; the root folder exists when the
// loader gets it.
FrameworkTest::FrameworkTest() : loader_(new Loader(data_.Root())) {
    // Tests may share one process; each opens its own window.
    platform::test_hooks::ForgetWindowClasses();
    application_.CreateWindow(u"framework test", 64, 48, true, nullptr, nullptr);
}

FrameworkTest::~FrameworkTest() {
    // Runs while the window, registries and folder still exist. If the test has already ended the
    // loader, this deletes null and returns "".
    EXPECT_EQ(DestroyLoader(), "");
    // The class this test registered goes with it: a later test in the same
    // process (or a child forked from it) registers its own.
    platform::test_hooks::ForgetWindowClasses();
}

std::string FrameworkTest::DestroyLoader() {
    // The member is cleared before the delete, so it doesn't dangle when the destructor throws and
    // a second call does nothing.
    Loader* loader = std::exchange(loader_, nullptr);
    try {
        delete loader;
    } catch (const char* text) {
        return text;
    }
    return "";
}

void FrameworkTest::MoveMouse(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The event carries the test window's own id, and then takes the usual way through SDL's queue
    // and the message pump.
    e.motion.windowID = SDL_GetWindowID(platform::SdlWindowOf(application_.GetWindow()));
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    application_.PumpMessages(10);
    application_.Events().clear();
}

}  // namespace torvane::testing
