// The game's data and player files over arbitrary bytes: every reader takes
// the same tree, and what the player files write must read back as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/wstring.h"
#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_document.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/highscores.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/player_file_writer.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/data/settings.h"

using namespace torvane;
using namespace vendrask;

namespace {

// No loader exists here, so nothing is read from or written to the disk.
const WString kNoFile(u"");

// The size is narrowed to 32 bits, which loses nothing here because the fuzz entry turns away
// inputs above 1 MiB first. After a true result callers dereference the document's root without a
// test.
bool Parse(const uint8_t* data, size_t size, XmlDocument& document) {
    MemoryStream stream(data, static_cast<uint32_t>(size));
    Utf8Reader reader(stream);
    return document.Parse(reader);
}

// The bytes parsed here come from the writer and not from the fuzzer, so a false result means that
// malformed XML was written. That is why callers trap on it, while a false result for the raw
// input only ends the run.
bool ParseWritten(const PlayerFileWriter& writer, XmlDocument& document) {
    return Parse(reinterpret_cast<const uint8_t*>(writer.Bytes().data()), writer.Bytes().size(), document);
}

// A text as it reads back once written: up to its first zero unit, and with
// each run of line feeds as one, since the reader takes a run of line breaks
// as one (a text can hold two only when a dropped zero byte stood between).
WString UpToZero(const WString& text) {
    WString result;
    // The text "a", two line feeds, "b", zero, "c" comes out as "a", one line feed, "b": the loop
    // stops for good at the zero unit and drops what follows.
    for (uint32_t i = 0; i < text.size() && text[i] != 0; ++i) {
        // The comparison is with the last unit kept in the result, not with the previous unit of
        // the text, so a run of three or more line feeds also shrinks to one.
        if (text[i] == u'\n' && result.size() > 0 && result[result.size() - 1] == u'\n') continue;
        result.Append(1, text[i]);
    }
    return result;
}

// Reads the tree, writes it, reads the written form into a second object and compares the two.
// Only then does it change the first object, since the edits at the end would spoil the
// comparison.
void CheckProfiles(const XmlElement& root) {
    Profiles profiles(kNoFile);
    profiles.Read(root);
    PlayerFileWriter writer;
    profiles.WriteTo(writer);
    XmlDocument written;
    if (!ParseWritten(writer, written)) __builtin_trap();
    Profiles again(kNoFile);
    again.Read(*written.GetRoot());
    // The counts are compared before the loop, which uses one index for both objects.
    if (again.GetCount() != profiles.GetCount() || again.GetActive() != profiles.GetActive())
        __builtin_trap();
    for (int i = 0; i < profiles.GetCount(); ++i) {
        const Profile a = profiles.GetProfile(i), b = again.GetProfile(i);
        // Only the first reading goes through UpToZero. The second is compared as it stands, so a
        // text that came back longer than its shortened form traps as well.
        if (b.Life != a.Life || b.Score != a.Score || b.Level != a.Level || b.SuperBomb != a.SuperBomb ||
            !(b.Name == UpToZero(a.Name)) || !(b.Weapon == UpToZero(a.Weapon)) ||
            !(b.Bullet == UpToZero(a.Bullet))) {
            __builtin_trap();
        }
    }
    // Starts at the last profile and deletes until DeleteActive refuses. Create is then given the
    // name profile 0 already has, which exercises the duplicate name path.
    profiles.SetActive(profiles.GetCount() - 1);
    while (profiles.DeleteActive()) {
    }
    profiles.Create(profiles.GetProfile(0).Name);
    profiles.NameExists(profiles.GetProfile(profiles.GetActive()).Name);
}

using Row = std::tuple<int32_t, std::u16string, std::u16string>;

// Flattens the table into tuples that compare by score, then name, then date. The strings are
// built with explicit lengths, so a zero unit inside a text stays in the row when upToZero is
// false and shows up as a difference.
std::vector<Row> Rows(const Highscores& highscores, bool upToZero) {
    std::vector<Row> rows;
    for (int i = 0; i < highscores.GetCount(); ++i) {
        const HighscoreItem item = highscores.GetItem(i);
        const WString name = upToZero ? UpToZero(item.Name) : item.Name;
        const WString date = upToZero ? UpToZero(item.Date) : item.Date;
        rows.emplace_back(item.Score, std::u16string(name.data(), name.size()),
                          std::u16string(date.data(), date.size()));
    }
    // Sorting takes the table's order out of the comparison: two entries of 500 points may come
    // back swapped and still match. The order by score is tested separately in CheckHighscores.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CheckHighscores(const XmlElement& root) {
    Highscores highscores(kNoFile);
    highscores.Read(root);
    if (highscores.GetCount() > Highscores::GetMaxCount()) __builtin_trap();
    // Scores may repeat but not rise: 900, 500, 500 passes, 500, 900 traps.
    for (int i = 1; i < highscores.GetCount(); ++i) {
        if (highscores.GetItem(i).Score > highscores.GetItem(i - 1).Score) __builtin_trap();
    }
    PlayerFileWriter writer;
    highscores.WriteTo(writer);
    XmlDocument written;
    if (!ParseWritten(writer, written)) __builtin_trap();
    Highscores again(kNoFile);
    again.Read(*written.GetRoot());
    // The table read back is taken raw and the first one shortened, the same one-sided rule that
    // CheckProfiles applies to its texts.
    if (Rows(again, false) != Rows(highscores, true)) __builtin_trap();
    HighscoreItem item;
    item.Score = highscores.GetCount() ? highscores.GetItem(highscores.GetCount() - 1).Score + 1 : 0;
    highscores.Add(item);
}

void CheckSettings(const XmlElement& root) {
    Settings settings(kNoFile);
    settings.Read(root);
    PlayerFileWriter writer;
    settings.WriteTo(writer);
    XmlDocument written;
    if (!ParseWritten(writer, written)) __builtin_trap();
    Settings again(kNoFile);
    again.Read(*written.GetRoot());
    // Only these three switches have to survive the round trip; the volumes that Settings also
    // holds are not compared.
    if (again.FullScreen != settings.FullScreen || again.AdvancedCursor != settings.AdvancedCursor ||
        again.ShowTutorial != settings.ShowTutorial) {
        __builtin_trap();
    }
}

void CheckReadOnly(const XmlElement& root) {
    Constants constants(kNoFile);
    constants.Parse(root);
    // Zero passes here; GameMain is the place that refuses a screen size below 1.
    if (constants.ScreenWidth < 0 || constants.ScreenHeight < 0) __builtin_trap();

    LevelSequence sequence(kNoFile);
    sequence.Parse(root);
    // Runs from one before the first level to one past the last: with 3 levels the indices are -1,
    // 0, 1, 2, 3, and with none they are -1 and 0. The getters are called for each, so they also
    // run after a request outside the sequence.
    for (int i = -1; i <= sequence.GetCount(); ++i) {
        sequence.SetCurrent(i);
        sequence.GetCurrentName();
        sequence.GetCurrentMapType();
        sequence.GetCurrentAnim();
        sequence.GetCurrentSplash();
        sequence.GetCurrentLevelInLocation();
        // Whatever was asked for, the current index must end up inside the sequence. An empty
        // sequence has no valid index, so there it only has to be non-negative.
        if (sequence.GetCurrent() < 0 ||
            (sequence.GetCount() > 0 && sequence.GetCurrent() >= sequence.GetCount())) {
            __builtin_trap();
        }
    }

    Ranks ranks(kNoFile);
    ranks.Read(root);
    for (const Rank& rank : ranks.GetRanks()) {
        ranks.GetName(rank.Score);
        ranks.GetImageBig(rank.Score - 1);
        ranks.GetImageSmall(rank.Score + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    XmlDocument document;
    // Malformed XML is an ordinary outcome for arbitrary bytes and not a failure. The root below
    // is a reference into the document, which therefore has to outlive the four checks.
    if (!Parse(data, size, document)) return 0;
    const XmlElement& root = *document.GetRoot();
    CheckReadOnly(root);
    CheckProfiles(root);
    CheckHighscores(root);
    CheckSettings(root);
    return 0;
}
