#pragma once

#include <vector>

#include "engine/core/wstring.h"
#include "game/shell/data/player_file.h"
#include "game/shell/data/profile.h"

namespace vendrask {

// The players' profiles, at most six, and which one is active, kept in a
// player file. Nothing here writes the file but Save.
class Profiles : public PlayerFile {
public:
    explicit Profiles(const torvane::WString& fileName);
    ~Profiles() override;

    static Profiles* Instance() { return instance_; }

    // Meant for the empty object: profiles already held stay.
    void Read(const torvane::XmlElement& root) override;
    void WriteTo(PlayerFileWriter& writer) const override;

    // -1 when none; as read from the file, it may name no profile.
    int GetActive() const { return active_; }
    // Indexes outside the list change nothing.
    void SetActive(int index);
    int GetCount() const { return static_cast<int>(profiles_.size()); }
    static int GetMaxCount() { return 6; }

    // A copy; a new profile for an index outside the list.
    Profile GetProfile(int index) const;
    // Indexes outside the list change nothing.
    void SetProfile(const Profile& profile, int index);
    bool NameExists(const torvane::WString& name) const;
    // Appends a profile named `name` followed by "_" and makes it active;
    // false when the list is full.
    bool Create(const torvane::WString& name);
    // Removes the active profile and makes the one before it (or the new
    // first) active; false when none is active or it is the only one.
    bool DeleteActive();

private:
    bool InList(int index) const { return index >= 0 && index < GetCount(); }

    static inline Profiles* instance_ = nullptr;

    int active_ = -1;
    std::vector<Profile> profiles_;
};

}  // namespace vendrask
