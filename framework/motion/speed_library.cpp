#include "framework/motion/speed_library.h"

#include "framework/loader/xml_file.h"

namespace torvane {

SpeedLibrary::SpeedLibrary(const WString& file_name) {
    // A file that yields nothing or does not parse leaves no library: paths
    // that name a speed then fail their load.
    if (ReadXmlFile(file_name,
                    [this](const XmlElement& root) { entries_.Read(root, CreateSpeedController); })) {
        instance_ = this;
    }
}

SpeedLibrary::~SpeedLibrary() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace torvane
