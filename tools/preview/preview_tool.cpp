/*
 * Turns command-line arguments into a render request, draws one frame and writes it as a PNG.
 * Options may appear before, between or after the three positional arguments. Nothing is rendered
 * until the whole line has parsed, and the first failure ends the run with status 1.
 */
#include "tools/preview/preview_tool.h"

#include <cstdlib>

#include "tools/preview/preview.h"

namespace vendrask::preview {

namespace {

constexpr const char* Usage =
    "usage: vendrask-preview DATA_DIR SCENE OUT.png [--size WxH] [--pak NAME]... [--anim FILE --time "
    "SECONDS]";

bool ParseSide(const std::string& text, uint32_t* side) {
    // Five digits at most keeps the value within 99999, so the conversion below cannot overflow 32
    // bits.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *side = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    return *side > 0;
}

bool ParseSize(const std::string& text, Request* request) {
    // Splits at the first x: "640x480" gives 640 and 480, while "640x480x2" fails because "480x2"
    // is not all digits.
    const size_t x = text.find('x');
    return x != std::string::npos && ParseSide(text.substr(0, x), &request->width) &&
           ParseSide(text.substr(x + 1), &request->height);
}

bool ParseSeconds(const std::string& text, double* seconds) {
    char* end = nullptr;
    *seconds = std::strtod(text.c_str(), &end);
    // An empty string also leaves end at the terminator, hence the separate check. The range
    // comparisons reject the "nan" and "inf" that strtod accepts.
    return !text.empty() && *end == '\0' && *seconds > -1e9 && *seconds < 1e9;
}

int Fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "vendrask-preview: %s\n", message.c_str());
    return 1;
}

}  // namespace

int RunPreview(const std::vector<std::string>& args, std::FILE* err) {
    Request request;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" || args[i] == "--pak" || args[i] == "--anim" || args[i] == "--time") {
            if (i + 1 == args.size()) return Fail(err, args[i] + " needs a value");
            // Steps i onto the value, so args[i - 1] is now the option name. The value is taken
            // even if it begins with dashes.
            const std::string& value = args[++i];
            if (args[i - 1] == "--pak") {
                request.packs.push_back(value);
            } else if (args[i - 1] == "--anim") {
                request.animation = value;
            } else if (args[i - 1] == "--time") {
                if (!ParseSeconds(value, &request.time))
                    return Fail(err, "bad time " + value + " (seconds expected)");
            } else if (!ParseSize(value, &request)) {
                return Fail(err, "bad size " + value + " (WxH expected)");
            }
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3) return Fail(err, Usage);
    request.data_dir = positional[0];
    request.scene = positional[1];

    Image frame;
    std::string error;
    if (!RenderScene(request, &frame, &error)) return Fail(err, error);
    if (!WritePng(positional[2], frame, &error)) return Fail(err, error);
    return 0;
}

}  // namespace vendrask::preview
