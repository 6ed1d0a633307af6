#pragma once

#include "engine/core/wstring.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

class PlayerFileWriter;

// A player file: read through the loader (so an archive's copy wins), written
// whole into the loader's root folder.
class PlayerFile {
public:
    explicit PlayerFile(const torvane::WString& fileName) : fileName_(fileName) {}
    virtual ~PlayerFile() = default;
    PlayerFile(const PlayerFile&) = delete;
    PlayerFile& operator=(const PlayerFile&) = delete;

    // False when the file is missing, empty or not XML; nothing changes then.
    bool Load();
    // False when the file could not be put in place; the old one then stays.
    // A file in the way that did not read is moved aside by the first save,
    // not overwritten: it may hold what the player cannot get back.
    virtual bool Save();

    // The values the root element holds, over those already held.
    virtual void Read(const torvane::XmlElement& root) = 0;
    virtual void WriteTo(PlayerFileWriter& writer) const = 0;

private:
    torvane::WString fileName_;
    // Once a save has put the file in place, the file there is this one's.
    bool saved_ = false;
};

}  // namespace vendrask
