#pragma once

#include <string>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"

namespace vendrask {

// The text of a player file, gathered in memory and then put in place whole:
// a crash or a full disk leaves either the old file or the new one, never a
// part of one. Line breaks are written as CR LF.
class PlayerFileWriter {
public:
    // A literal piece.
    void Write(const char* text);
    // A piece formatted like printf ("%d", "%.1f", "%.3f").
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The string's text (up to a zero unit, as "%s" takes it) in UTF-8, with
    // "&", "<" and ">" as entities so that a text read from a file goes back
    // as the same text rather than as markup, in a form every XML reader takes.
    void WriteText(const torvane::WString& text);
    // A line of `indent` tabs and the element `name` holding the text.
    void WriteTextElement(int indent, const char* name, const torvane::WString& text);

    // Writes the text to a temporary file beside `path`, flushes it to the
    // disk and renames it over `path`. False, with the old file untouched and
    // the temporary one gone, when any step fails. With `keepOld`, the file
    // at `path` is first moved to a name beside it that says it could not be
    // read ("<path>.unreadable", numbered when taken), with a line on
    // standard error; a failed move fails the commit.
    bool Commit(const torvane::WString& path, bool keepOld = false) const;

    const std::string& Bytes() const { return bytes_; }

    // A number as the files print it: in single precision, divided by 65536.
    static double Decimal(torvane::Fixed value) { return static_cast<float>(value.raw) / 65536.0f; }

    // The loader's root folder followed by the name: where player files go.
    // Empty when there is no loader.
    static torvane::WString PathInRoot(const torvane::WString& name);

private:
    void Append(const char* text, size_t length);

    std::string bytes_;
};

}  // namespace vendrask
