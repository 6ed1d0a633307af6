/*
 * Gathers file contents in memory, keyed by archive and then by entry name, with text, pictures
 * and sounds reduced to byte vectors by the first Add, until Write turns each archive into one pak
 * file in the target folder.
 */
#include "tools/demodata/data_set.h"

#include "tools/pak/pak_writer.h"

namespace vendrask::demodata {

void DataSet::Add(const std::string& pack, const std::string& name, std::vector<uint8_t> bytes) {
    // A name added twice to one archive keeps only the later bytes.
    packs_[pack][name] = std::move(bytes);
}

void DataSet::Add(const std::string& pack, const std::string& name, const std::string& text) {
    Add(pack, name, std::vector<uint8_t>(text.begin(), text.end()));
}

bool DataSet::AddPng(const std::string& pack, const std::string& name, const Canvas& canvas,
                     std::string* error) {
    std::string bytes;
    if (!preview::EncodePng(canvas.GetImage(), &bytes, error)) {
        *error = name + ": " + *error;
        return false;
    }
    Add(pack, name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return true;
}

void DataSet::AddWav(const std::string& pack, const std::string& name, const Samples& samples) {
    Add(pack, name, EncodeWav(samples));
}

bool DataSet::Has(const std::string& name) const {
    for (const auto& [pack, files] : packs_) {
        if (files.count(name)) return true;
    }
    return false;
}

bool DataSet::Write(const std::string& folder, std::string* error) const {
    for (const auto& [pack, files] : packs_) {
        pak::PakWriter writer;
        for (const auto& [name, bytes] : files) writer.Add(name, bytes);
        // Stops at the first archive that fails; those written before it stay in the folder.
        if (!writer.Write(folder + "/" + pack, true, error)) return false;
    }
    return true;
}

}  // namespace vendrask::demodata
