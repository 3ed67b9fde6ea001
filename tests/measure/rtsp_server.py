#!/usr/bin/python3
# A camera for the live measurement test: an RTSP server on 127.0.0.1 that a client PLAYs,
# sending an MPEG-TS clip's H.264 video and AAC audio over RTP in real time, from the
# clip's start for each client. With USER:PASSWORD it asks for that basic login.
# Prints the port it listens on, then serves until killed.
#   rtsp_server.py CLIP PATH [USER:PASSWORD]
import sys


def fail(message):
    print("cannot run: " + message, file=sys.stderr)
    sys.exit(2)


try:
    import gi

    gi.require_version("Gst", "1.0")
    gi.require_version("GstRtspServer", "1.0")
    from gi.repository import GLib, Gst, GstRtspServer
except (ImportError, ValueError):
    fail("GStreamer's RTSP server for Python is missing "
         "(packages python3-gi, gir1.2-gst-rtsp-server-1.0)")

clip, path = sys.argv[1], sys.argv[2]
login = sys.argv[3] if len(sys.argv) > 3 else ""
Gst.init(None)
needed = {"tsdemux": "gstreamer1.0-plugins-bad", "h264parse": "gstreamer1.0-plugins-bad",
          "aacparse": "gstreamer1.0-plugins-good", "rtph264pay": "gstreamer1.0-plugins-good",
          "rtpmp4gpay": "gstreamer1.0-plugins-good", "filesrc": "gstreamer1.0-plugins-base"}
for element, package in needed.items():
    if Gst.ElementFactory.find(element) is None:
        fail("GStreamer element %s is missing (package %s)" % (element, package))

server = GstRtspServer.RTSPServer()
server.set_address("127.0.0.1")
server.set_service("0")  # any free port, printed below
factory = GstRtspServer.RTSPMediaFactory()
factory.set_launch(
    "( filesrc location=\"%s\" ! tsdemux name=d "
    "d. ! queue ! h264parse ! rtph264pay name=pay0 pt=96 config-interval=-1 "
    "d. ! queue ! aacparse ! rtpmp4gpay name=pay1 pt=97 )" % clip)
if login:
    user, password = login.split(":", 1)
    token = GstRtspServer.RTSPToken()
    token.set_string("media.factory.role", "viewer")
    auth = GstRtspServer.RTSPAuth()
    auth.add_basic(GstRtspServer.RTSPAuth.make_basic(user, password), token)
    server.set_auth(auth)
    factory.add_role_from_structure(Gst.Structure.new_from_string(
        "viewer, media.factory.access=(boolean)true, media.factory.construct=(boolean)true"))
server.get_mount_points().add_factory(path, factory)
if server.attach(None) == 0:
    fail("the RTSP server cannot listen on 127.0.0.1")
print(server.get_bound_port(), flush=True)
GLib.MainLoop().run()
