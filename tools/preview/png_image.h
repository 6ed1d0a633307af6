#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendrask::preview {

// An image as rows of 0xAARRGGBB pixels, top row first.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    friend bool operator==(const Image&, const Image&) = default;
};

// 8-bit RGBA PNG files and bytes. False, with a reason, on failure.
bool EncodePng(const Image& image, std::string* bytes, std::string* error);
bool WritePng(const std::string& path, const Image& image, std::string* error);
bool ReadPng(const std::string& path, Image* image, std::string* error);

}  // namespace vendrask::preview
