import QtQuick
import QtTest
import Quorvel

// A camera panel zooms with the wheel and pans by dragging; the zoom reset
// button brings the identity transform back, and so does a change of "HD".
// The full-screen dialog does the same on its own zoom.
Item {
    id: scene
    width: 900
    height: 700

    CameraView {
        id: panel
        width: 640
        linkId: 501
        cameraName: "Front door"
    }
    CameraView {
        id: filling
        y: 400
        width: 320
        fullscreen: true
    }

    TestCase {
        name: "CameraZoom"
        when: windowShown

        function cleanup() {
            var open = DialogHost.openDialogs
            for (var i = open.length - 1; i >= 0; --i)
                open[i].close()
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
            panel.zoomArea.reset()
        }

        function zoomIn(area) {
            mouseWheel(area, area.width / 2, area.height / 2, 0, 120)
            mouseWheel(area, area.width / 2, area.height / 2, 0, 120)
            tryVerify(function() { return area.zoom > 1 })
            verify(!area.identity)
        }

        function test_resetRestoresIdentity() {
            var zoom = panel.zoomArea
            verify(zoom.identity)
            zoomIn(zoom)
            // Pan the zoomed picture.
            mouseDrag(zoom, zoom.width / 2, zoom.height / 2, 60, 30)
            mouseClick(findChild(panel, "cameraZoomReset"))
            tryVerify(function() { return zoom.identity })
        }

        function test_hdResetsZoom() {
            var zoom = panel.zoomArea
            zoomIn(zoom)
            var hd = findChild(panel, "cameraHdSwitch")
            mouseClick(hd)
            tryCompare(panel, "hd", true)
            verify(zoom.identity)
        }

        function test_fullScreen() {
            mouseClick(findChild(panel, "cameraFullScreen"))
            tryCompare(DialogHost.openDialogs, "length", 1)
            var d = DialogHost.openDialogs[0]
            tryCompare(d, "opened", true)
            compare(d.linkId, 501)
            var zoom = d.zoomArea
            verify(zoom.identity)
            zoomIn(zoom)
            mouseClick(findChild(d.contentItem, "cameraFullZoomReset"))
            tryVerify(function() { return zoom.identity })
            mouseClick(findChild(d.contentItem, "cameraFullExit"))
            tryVerify(function() { return DialogHost.openDialogs.length === 0 })
        }

        function test_noFullScreenButtonWhenFilling() {
            compare(findChild(filling, "cameraFullScreen").visible, false)
            compare(findChild(panel, "cameraFullScreen").visible, true)
        }
    }
}
