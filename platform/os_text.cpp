/*
 * Converts text between UTF-8 and UTF-16, and classifies and prints UTF-16 text. Bytes that are
 * not valid UTF-8 are not dropped: Utf8ToUtf16 hides each one in a lone low surrogate, and
 * Utf16ToUtf8 turns it back into the same byte. A path with odd bytes therefore survives the trip
 * to UTF-16 and back.
 */
#include "platform/os_text.h"

#include <locale.h>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cwctype>

namespace platform {

namespace {

// Expects a code point up to 0x10FFFF that is no surrogate. U+1F600 leaves 0xF600 after the
// subtraction, which gives 0xD83D and 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes
        // to 0, below 0x80.
        char32_t minimum = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            extra = SIZE_MAX;
        }
        // Compared with the bytes left rather than by adding to i, which would overflow for
        // SIZE_MAX. A sequence cut off by the end of the text fails here.
        bool valid = extra != SIZE_MAX && extra < text.size() - i;
        for (size_t k = 1; valid && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (valid && extra > 0 && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            // Only bytes from 0x80 up get here, so the unit lies in 0xDC80 to 0xDCFF. Just one
            // byte is consumed and decoding restarts at the next: E9 41 gives 0xDCE9, then 'A'.
            out.push_back(static_cast<char16_t>(0xDC00 + lead));
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += extra + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Pairs must be tested before escaped bytes, because their second halves overlap that
        // range: D83D DCA9 is U+1F4A9, though DCA9 alone would be the byte A9.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out.push_back(static_cast<char>(unit - 0xDC00));  // an escaped byte
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Any other unpaired surrogate has no UTF-8 form and becomes the replacement
            // character.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

bool IsCharAlphaNumeric(char16_t unit) {
    // The C locale knows only ASCII letters; the classification must cover every script.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // Half of a pair cannot be classified alone, so characters above U+FFFF do not count as
    // alphanumeric.
    if (unit >= 0xD800 && unit <= 0xDFFF) return false;
    // Without that locale only ASCII letters and digits are recognised.
    if (utf8 == static_cast<locale_t>(0)) return (unit < 0x80) && std::iswalnum(unit);
    return iswalnum_l(static_cast<wint_t>(unit), utf8) != 0;
}

void DebugTrace(std::u16string_view text) {
    const std::string line = Utf16ToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace platform
