#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/wstring.h"
#include "framework/loader/loader.h"
#include "framework/scene/scene_keys.h"
#include "framework/update/update_registry.h"

namespace torvane::testing {

// A fresh data folder under the system's temporary folder, removed again
// with everything in it.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as the loader's root: with a trailing separator.
    WString Root() const;
    void Write(const std::string& name, const std::string& bytes) const;
    // An archive of the given (name, contents) entries.
    void WritePak(const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& entries) const;
    // A copy of a file from outside, such as a system font.
    void Copy(const std::filesystem::path& from, const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Solid-colour or patterned images as PNG file bytes; pixels are 0xAARRGGBB.
std::string PngBytes(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
std::string SolidPng(uint32_t width, uint32_t height, uint32_t argb);

// The system font the tests draw text with.
extern const char* const TestFontPath;

// The framework's singletons as the game's main function makes them, around a
// data folder: a headless 64 x 48 window with its device, updatables, keys
// and a loader rooted at the folder. A reference left unreleased fails the
// test when the loader goes.
class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest();
    ~FrameworkTest() override;

    // Ends the loader now, reporting what its destructor threw.
    std::string DestroyLoader();
    // Puts the mouse at client pixel (x, y) of the test window; the events
    // this makes are dropped.
    void MoveMouse(int x, int y);

    DataFolder data_;
    Application application_{nullptr};
    UpdateRegistry registry_;
    SceneKeys keys_;
    // Deleted by DestroyLoader: its destructor may throw.
    Loader* loader_;
};

}  // namespace torvane::testing
