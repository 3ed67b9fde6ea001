// Sources as shown and as named in a plan: never a login, whatever the URL's form, always
// something recognisable; and which names are files, streams or refused protocols.
#include "measure/source_name.h"

#include <gtest/gtest.h>

#include <string>

namespace ovalith::measure {
namespace {

struct Source {
    std::string given;
    std::string shown;
    std::string planName;
};

TEST(SourceName, DropsLoginsAndNamesTheSource) {
    const Source sources[] = {
        {"cams/front door.mp4", "cams/front door.mp4", "front door.mp4"},
        {"gate.mkv", "gate.mkv", "gate.mkv"},
        // A path is a path, whatever it holds.
        {"rec/user=a&password=b.ts", "rec/user=a&password=b.ts", "user=a&password=b.ts"},
        {"rtsp://admin:s3cr%40t@10.0.0.5:554/Streaming/Channels/101",
         "rtsp://10.0.0.5:554/Streaming/Channels/101", "10.0.0.5/Streaming/Channels/101"},
        {"rtsp://user@cam.local/live", "rtsp://cam.local/live", "cam.local/live"},
        {"rtsp://a:b@c@host/x", "rtsp://host/x", "host/x"},
        // User information holds any character: it ends at the last '@'.
        {"rtsp://admin:pa#ss@host/live", "rtsp://host/live", "host/live"},
        {"rtsp://admin:p/a?s#s@host:554/live", "rtsp://host:554/live", "host/live"},
        {"RTSP://Admin:X@Host/Live", "RTSP://Host/Live", "Host/Live"},
        // Mistyped schemes lose their logins all the same.
        {"rtsp:/admin:S3cret@host", "rtsp:/host", "host"},
        {"rtsp:admin:S3cret@host/live", "rtsp:host/live", "live"},
        {"http:///admin:S3cret@host", "http:///host", "host"},
        // Login parameters in a query, a path, ';' parameters, a fragment; any case; &amp;.
        {"http://cam/video.cgi?user=admin&password=hunter2&channel=1",
         "http://cam/video.cgi?user=***&password=***&channel=1", "cam/video.cgi"},
        {"http://cam/user=admin&password=S3cret&channel=1",
         "http://cam/user=***&password=***&channel=1", "cam/user=***&password=***&channel=1"},
        {"rtsp://cam/live;password=S3cret;unicast", "rtsp://cam/live;password=***;unicast",
         "cam/live;password=***;unicast"},
        {"http://cam/snap?pw=S3cret", "http://cam/snap?pw=***", "cam/snap"},
        {"http://cam/a?x=1&amp;password=S3cret&amp;ch=2",
         "http://cam/a?x=1&amp;password=***&amp;ch=2", "cam/a"},
        {"http://cam/a?PWD=1&Pass=2&PassWd=3&TOKEN=4&Key=5&auth=6&Secret=7",
         "http://cam/a?PWD=***&Pass=***&PassWd=***&TOKEN=***&Key=***&auth=***&Secret=***", "cam/a"},
        {"https://cam/a?access_token=S3&adminPassword=S3/x?y&z=1#f",
         "https://cam/a?access_token=***&adminPassword=***&z=1#f", "cam/a"},
        {"http://cam/a#password=S3cret", "http://cam/a#password=***", "cam/a"},
        {"https://u:p@[fe80::1]:8443/s?PWD=x#frag", "https://[fe80::1]:8443/s?PWD=***#frag",
         "[fe80::1]/s"},
        {"http://PWD=1;x/a", "http://PWD=***;x/a", "PWD=***;x/a"},
        {"rtsp://host", "rtsp://host", "host"},
        {"file:///srv/rec/a.ts", "file:///srv/rec/a.ts", "a.ts"},
        {"udp://user:pw@0.0.0.0:1234", "udp://0.0.0.0:1234", "0.0.0.0:1234"},
        {"odd\nname.ts", "odd\nname.ts", "odd name.ts"},
        {"rtsp://cam/odd\r\nname", "rtsp://cam/odd\r\nname", "cam/odd  name"},
        {"rtsp://x:y@", "rtsp://", ""},
    };
    for (const Source& s : sources) {
        EXPECT_EQ(WithoutCredentials(s.given), s.shown) << s.given;
        EXPECT_EQ(PlanNameOf(s.given), s.planName) << s.given;
    }
}

TEST(SourceName, OnlyTheFourStreamSchemesAreStreams) {
    const struct {
        const char* given;
        SourceForm form;
    } forms[] = {
        {"", SourceForm::Empty},
        {"cam.mp4", SourceForm::File},
        {"/srv/rec/a.ts", SourceForm::File},
        {"./concat:a.ts", SourceForm::File},
        {"1cam:x.mp4", SourceForm::File},
        {"rtsp://cam/live", SourceForm::Stream},
        {"RTSPS://cam/live", SourceForm::Stream},
        {"http://cam/a.ts", SourceForm::Stream},
        {"https://cam/a.m3u8", SourceForm::Stream},
        {"rtsp:/admin:S3cret@host", SourceForm::MistypedStream},
        {"http:cam", SourceForm::MistypedStream},
        {"file:a.ts", SourceForm::OtherProtocol},
        {"file:///srv/a.ts", SourceForm::OtherProtocol},
        {"concat:a.ts|b.ts", SourceForm::OtherProtocol},
        {"data:,x", SourceForm::OtherProtocol},
        {"pipe:0", SourceForm::OtherProtocol},
        {"tcp://127.0.0.1:9?listen=1", SourceForm::OtherProtocol},
        {"udp://0.0.0.0:1234", SourceForm::OtherProtocol},
        {"crypto+http://cam/a", SourceForm::OtherProtocol},
        {"rtmp://cam/live", SourceForm::OtherProtocol},
    };
    for (const auto& f : forms) {
        EXPECT_EQ(FormOf(f.given), f.form) << f.given;
        EXPECT_EQ(IsLiveSource(f.given), f.form == SourceForm::Stream) << f.given;
    }
    EXPECT_EQ(SchemeOf("udp://x"), "udp");
    EXPECT_EQ(SchemeOf("a b:c"), "");
}

}  // namespace
}  // namespace ovalith::measure
