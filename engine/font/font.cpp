#include "engine/font/font.h"

namespace torvane {

Font::~Font() = default;

}  // namespace torvane
