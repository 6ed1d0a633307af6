#pragma once

#include "engine/core/wstring.h"

namespace torvane {

class Node;

// Fills node from a ".scene" file read through the loader; the root element
// stands for node itself, whatever its name. False for a missing or empty
// file, XML that does not parse, or a node that fails to load (the nodes made
// before the failure stay in the tree).
bool LoadSceneFile(const WString& path, Node& node);

}  // namespace torvane
