/*
 * Hands the parsed root element to the node and succeeds only when both reading and loading do.
 */
#include "framework/scene/scene_file.h"

#include "framework/loader/xml_file.h"
#include "framework/scene/node.h"

namespace torvane {

bool LoadSceneFile(const WString& path, Node& node) {
    bool loaded = false;
    return ReadXmlFile(path, [&](const XmlElement& root) { loaded = node.Load(root); }) && loaded;
}

}  // namespace torvane
