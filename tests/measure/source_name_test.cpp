// Sources as shown and as named in a plan: never a login, always something recognisable.
#include "planning/measure/source_name.h"

#include <gtest/gtest.h>

namespace ovalith::measure {
namespace {

struct Source {
    const char* given;
    const char* shown;
    const char* planName;
    bool live;
};

TEST(SourceName, DropsLoginsAndNamesTheSource) {
    const Source sources[] = {
        {"cams/front door.mp4", "cams/front door.mp4", "front door.mp4", false},
        {"gate.mkv", "gate.mkv", "gate.mkv", false},
        {"rtsp://admin:s3cr%40t@10.0.0.5:554/Streaming/Channels/101",
         "rtsp://10.0.0.5:554/Streaming/Channels/101", "10.0.0.5/Streaming/Channels/101", true},
        {"rtsp://user@cam.local/live", "rtsp://cam.local/live", "cam.local/live", true},
        {"rtsp://a:b@c@host/x", "rtsp://host/x", "host/x", true},
        {"http://cam/video.cgi?user=admin&password=hunter2&channel=1",
         "http://cam/video.cgi?user=***&password=***&channel=1", "cam/video.cgi", true},
        {"https://u:p@[fe80::1]:8443/s?PWD=x#frag", "https://[fe80::1]:8443/s?PWD=***#frag",
         "[fe80::1]/s", true},
        {"rtsp://host", "rtsp://host", "host", true},
        {"file:///srv/rec/a.ts", "file:///srv/rec/a.ts", "a.ts", false},
        {"odd\nname.ts", "odd\nname.ts", "odd name.ts", false},
        {"rtsp://x:y@", "rtsp://", "", true},
    };
    for (const Source& s : sources) {
        EXPECT_EQ(WithoutCredentials(s.given), s.shown) << s.given;
        EXPECT_EQ(PlanNameOf(s.given), s.planName) << s.given;
        EXPECT_EQ(IsLiveSource(s.given), s.live) << s.given;
    }
}

}  // namespace
}  // namespace ovalith::measure
