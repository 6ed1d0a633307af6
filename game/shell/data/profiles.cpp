/*
 * Holds the players' profiles as a list plus the index of the active one, and turns both into the
 * XML of a player file and back. Load in the base class parses the file and hands its root to
 * Read; Save calls WriteTo and puts the gathered text in place. Changes through SetProfile, Create
 * or DeleteActive stay in memory until a Save. GetProfile gives a copy, so an edited profile has
 * to go back through SetProfile. Instance returns the object constructed last.
 */
#include "game/shell/data/profiles.h"

#include "engine/xml/xml_document.h"
#include "game/shell/data/player_file_writer.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

Profiles::Profiles(const WString& fileName) : PlayerFile(fileName) {
    instance_ = this;
}

Profiles::~Profiles() {
    if (instance_ == this) instance_ = nullptr;
}

namespace {

// Elements may come in any order and unknown ones are passed over. A missing one leaves the
// default of its field, so a profile without Life keeps -1; a second Score replaces the first.
Profile ReadProfile(const XmlElement& element) {
    Profile profile;
    for (const auto& child : element.GetChildren()) {
        const WString& name = child->GetName();
        const WString& text = child->GetText();
        if (name == u"Life") profile.Life = torvane::ParseInt(text);
        if (name == u"Score") profile.Score = torvane::ParseInt(text);
        if (name == u"Level") profile.Level = torvane::ParseInt(text);
        if (name == u"SuperBomb") profile.SuperBomb = torvane::ParseInt(text);
        if (name == u"Name") profile.Name = text;
        if (name == u"Weapon") profile.Weapon = text;
        if (name == u"Bullet") profile.Bullet = text;
        if (name == u"WeaponTime") torvane::ParseFixed(text, profile.WeaponTime);
        if (name == u"WeaponTimeTotal") torvane::ParseFixed(text, profile.WeaponTimeTotal);
        if (name == u"BulletTime") torvane::ParseFixed(text, profile.BulletTime);
        if (name == u"BulletTimeTotal") torvane::ParseFixed(text, profile.BulletTimeTotal);
    }
    return profile;
}

}  // namespace

void Profiles::Read(const XmlElement& root) {
    WString active;
    // Without the attribute active_ keeps its value, -1 in a new object. The index is not compared
    // with the profiles read below; GetProfile and DeleteActive check it on use.
    if (root.GetAttribute(WString("Active"), active)) active_ = torvane::ParseInt(active);
    for (const auto& child : root.GetChildren()) {
        // Tested before each append, so an empty object given eight profiles keeps the first six.
        if (GetCount() >= GetMaxCount()) break;
        if (child->GetName() == u"Profile") profiles_.push_back(ReadProfile(*child));
    }
}

void Profiles::WriteTo(PlayerFileWriter& writer) const {
    writer.Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n");
    writer.Format("<Profiles Active=\"%d\">\n", active_);
    for (const Profile& profile : profiles_) {
        writer.Write("\t<Profile>\n");
        writer.Format("\t\t<Life>%d</Life>\n", profile.Life);
        writer.Format("\t\t<Score>%d</Score>\n", profile.Score);
        writer.Format("\t\t<Level>%d</Level>\n", profile.Level);
        // Texts go through WriteTextElement, not Format: "A&B" is written as "A&amp;B", and the
        // length is not bound by Format's buffer.
        writer.WriteTextElement(2, "Name", profile.Name);
        writer.WriteTextElement(2, "Weapon", profile.Weapon);
        // A raw value of 98304 is 1.5 and is written as "1.5"; digits beyond the first decimal do
        // not survive a save and load.
        writer.Format("\t\t<WeaponTime>%.1f</WeaponTime>\n", PlayerFileWriter::Decimal(profile.WeaponTime));
        writer.Format("\t\t<WeaponTimeTotal>%.1f</WeaponTimeTotal>\n",
                      PlayerFileWriter::Decimal(profile.WeaponTimeTotal));
        writer.WriteTextElement(2, "Bullet", profile.Bullet);
        writer.Format("\t\t<BulletTime>%.1f</BulletTime>\n", PlayerFileWriter::Decimal(profile.BulletTime));
        writer.Format("\t\t<BulletTimeTotal>%.1f</BulletTimeTotal>\n",
                      PlayerFileWriter::Decimal(profile.BulletTimeTotal));
        writer.Format("\t\t<SuperBomb>%d</SuperBomb>\n", profile.SuperBomb);
        writer.Write("\t</Profile>\n");
    }
    writer.Write("</Profiles>\n");
}

void Profiles::SetActive(int index) {
    if (InList(index)) active_ = index;
}

Profile Profiles::GetProfile(int index) const {
    return InList(index) ? profiles_[static_cast<size_t>(index)] : Profile();
}

void Profiles::SetProfile(const Profile& profile, int index) {
    if (InList(index)) profiles_[static_cast<size_t>(index)] = profile;
}

bool Profiles::NameExists(const WString& name) const {
    for (const Profile& profile : profiles_) {
        if (profile.Name == name) return true;
    }
    return false;
}

bool Profiles::Create(const WString& name) {
    if (GetCount() >= GetMaxCount()) return false;
    Profile profile;
    // "Ann" is stored as "Ann_", and NameExists compares whole names, so it finds this one only as
    // "Ann_". Create does not look for duplicates itself.
    profile.Name = name + u"_";
    profiles_.push_back(profile);
    active_ = GetCount() - 1;
    return true;
}

bool Profiles::DeleteActive() {
    // An index read from the file may name no profile: nothing to delete then.
    if (!InList(active_) || GetCount() < 2) return false;
    profiles_.erase(profiles_.begin() + active_);
    // With three profiles and index 2 active, index 1 becomes active. With index 0 active it stays
    // 0, which now names the former second profile.
    active_ = active_ > 0 ? active_ - 1 : 0;
    return true;
}

}  // namespace vendrask
