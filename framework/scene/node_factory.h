#pragma once

#include "engine/core/wstring.h"

namespace torvane {

class Node;

// Makes the node kind named by a scene file's element name, already appended
// to parent's children; null for a name that is no node kind.
Node* CreateNode(Node* parent, const WString& elementName, const WString& nodeName);

}  // namespace torvane
