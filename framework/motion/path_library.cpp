/*
 * Fills the path prototypes from an XML file and publishes the library as the instance only if
 * ReadXmlFile succeeds.
 */
#include "framework/motion/path_library.h"

#include "framework/loader/xml_file.h"

namespace torvane {

PathLibrary::PathLibrary(const WString& file_name) {
    if (ReadXmlFile(file_name, [this](const XmlElement& root) { entries_.Read(root, CreatePath); })) {
        instance_ = this;
    }
}

PathLibrary::~PathLibrary() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace torvane
