import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A whole number on a wheel from min to max (a plain dialog, not the framed one).
//   Component { id: numberPickerDialog; NumberPickerDialog { onResult: v => { ... } } }
//   DialogHost.show(numberPickerDialog, anItem, {title: t, value: 3, min: 1, max: 10})
// Turning the wheel stores the number in `value`; "Ok" closes, then result(value).
ModalPopup {
    id: d
    property string title
    property int value: 0
    property int min: 0
    property int max: 0
    signal result(int value)

    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    readonly property size ruleSize: DialogRules.numberPickerSize(Qt.size(windowWidth, windowHeight))

    objectName: "numberPickerDialog"
    parent: Overlay.overlay
    padding: Metrics.spacing
    width: ruleSize.width
    height: ruleSize.height
    x: Math.round((windowWidth - width) / 2)
    y: Math.round((windowHeight - height) / 2)
    background: Rectangle { radius: Metrics.radius; color: Theme.dialogBackground }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Loc.isRtl
        LayoutMirroring.childrenInherit: true
        Label {
            Layout.fillWidth: true
            text: d.title
            color: Theme.textColor
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Metrics.fontLarge
        }
        PickerWheel {
            id: wheel
            objectName: "numberWheel"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            from: Math.min(d.min, d.max)
            to: Math.max(d.min, d.max)
            value: Math.max(from, Math.min(to, d.value))
            onMoved: function(v) { d.value = v }
        }
        Button {
            objectName: "numberPickerOk"
            Layout.alignment: Qt.AlignHCenter
            text: Loc.s.ok
            onClicked: {
                d.close()
                d.result(d.value)
            }
        }
    }
}
