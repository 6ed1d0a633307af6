#include "tools/demodata/play_data.h"

#include "tools/demodata/scene_parts.h"
#include "tools/demodata/shell_data.h"

namespace vendrask::demodata {

namespace {

void AddMotion(DataSet& data) {
    XmlElement speeds("Speeds");
    speeds.Add("speed_slow").Add("SpeedAcceleration").Attr("Speed", 60).Attr("Acceleration", 0);
    speeds.Add("speed_normal").Add("SpeedAcceleration").Attr("Speed", 100).Attr("Acceleration", 0);
    speeds.Add("speed_fast").Add("SpeedAcceleration").Attr("Speed", 400).Attr("Acceleration", 100);
    XmlElement& pulse = speeds.Add("speed_pulse").Add("SpeedSegment");
    pulse.Add("Segment").Attr("TimeDuration", 1.0).Attr("Speed", 120).Attr("Acceleration", -60);
    pulse.Add("Segment").Attr("TimeDuration", 0.5).Attr("Speed", 40).Attr("Acceleration", 0);
    data.Add(kConfigPack, "house_speed.xml", speeds.Document());

    XmlElement paths("Paths");
    paths.Add("line_left")
        .Add("PathLine")
        .Attr("DirectionX", -1)
        .Attr("DirectionY", 0)
        .Add("Speed")
        .Add("speed_normal");
    paths.Add("line_up")
        .Add("PathLine")
        .Attr("DirectionX", 0)
        .Attr("DirectionY", 1)
        .Add("Speed")
        .Add("speed_fast");
    XmlElement& wave = paths.Add("wave_left").Add("PathWave");
    wave.Attr("Amplitude", 60)
        .Attr("Period", 2)
        .Attr("Phase", 0)
        .Attr("ToLeft", "true")
        .Add("Speed")
        .Add("speed_slow");
    XmlElement& zigzag = paths.Add("zigzag_left").Add("PathLineSegment");
    zigzag.Add("Segment").Attr("Time", 1).Attr("DirectionX", -1).Attr("DirectionY", 0.5);
    zigzag.Add("Segment").Attr("Time", 1).Attr("DirectionX", -1).Attr("DirectionY", -0.5);
    zigzag.Add("Segment").Attr("Time", 100).Attr("DirectionX", -1).Attr("DirectionY", 0);
    zigzag.Add("Speed").Add("speed_pulse");
    XmlElement& loop = paths.Add("loop_left").Add("PathLineCircle");
    loop.Attr("ToUp", "true").Attr("LinearTime", 1.5).Attr("Radius", 70).Attr("Spin", 1);
    loop.Add("Speed").Add("speed_normal").Attr("Speed", -110);
    paths.Add("bubble_rise")
        .Add("PathBubble")
        .Attr("DirectionX", -1)
        .Attr("DirectionY", 0)
        .Attr("DirectionSpeed", 0.8)
        .Add("Speed")
        .Add("speed_slow");
    data.Add(kConfigPack, "house_path.xml", paths.Document());
}

}  // namespace

bool AddPlayData(DataSet& data, std::string* /*error*/) {
    AddMotion(data);
    return true;
}

}  // namespace vendrask::demodata
