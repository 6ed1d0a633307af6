#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/demodata/canvas.h"
#include "tools/demodata/wave.h"

namespace vendrask::demodata {

// The three archives the game mounts.
inline const char* const kConfigPack = "config.pak";
inline const char* const kLoadingPack = "loading.pak";
inline const char* const kResourcesPack = "resources.pak";

// Every file of the data folder, gathered by archive before it is written.
class DataSet {
public:
    void Add(const std::string& pack, const std::string& name, std::vector<uint8_t> bytes);
    void Add(const std::string& pack, const std::string& name, const std::string& text);
    // False, with a reason, when the image does not encode.
    bool AddPng(const std::string& pack, const std::string& name, const Canvas& canvas, std::string* error);
    void AddWav(const std::string& pack, const std::string& name, const Samples& samples);

    bool Has(const std::string& name) const;
    const std::map<std::string, std::map<std::string, std::vector<uint8_t>>>& Packs() const { return packs_; }

    // Writes each archive compressed into `folder`, which must exist.
    bool Write(const std::string& folder, std::string* error) const;

private:
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> packs_;
};

}  // namespace vendrask::demodata
