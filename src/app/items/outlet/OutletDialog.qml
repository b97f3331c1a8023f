import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The socket's dialog: the socket (a tap switches it), its voltage, and a
// page with the protection and the switch-on delay. Protection and delay are
// stored at once and show at the next redraw (normally the board's report).
//   Component { id: outletDialog; OutletDialog {} }
//   DialogHost.show(outletDialog, anItem, {item: socketObject})
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property OutletObject outlet: item as OutletObject
    readonly property outletState st: outlet !== null ? outlet.state : noState
    property outletState noState

    Component {
        id: delayPicker
        PersianTimePickerDialog {
            hasHour: false
            onResult: time => Appliances.outletDelay(d.item, DialogRules.timeToMilliseconds(time))
        }
    }
    function openDelayPicker() {
        DialogHost.show(delayPicker, delayButton, {
            time: DialogRules.timeFromMilliseconds(0),
            // Only what the socket keeps: up to 4:00, not 4:59.
            maxTime: DialogRules.timeFromMilliseconds(Appliances.outletMaxDelay),
            maxMilliseconds: Appliances.outletMaxDelay
        })
    }

    Component {
        id: viewSelector
        ItemViewSelectorDialog {
            onSelected: Appliances.redrawViews(d.item)
        }
    }

    objectName: "outletDialog"

    actions: [
        ToolButton {
            id: pictureButton
            objectName: "outletPictureButton"
            visible: d.outlet !== null && d.st.canChoosePicture
            width: visible ? Metrics.dialogButton : 0
            height: Metrics.dialogButton
            contentItem: ToolkitIcon { name: "lightbulb"; color: Theme.textColor }
            onClicked: DialogHost.show(viewSelector, pictureButton, {item: d.item})
        }
    ]

    content: ColumnLayout {
        spacing: Metrics.spacing
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            OutletView {
                objectName: "outletDialogSocket"
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height, Metrics.dialogPictureCompact)
                height: width
                item: d.outlet
                TapArea {
                    onTapped: Appliances.outletSwitch(d.item)
                }
            }
        }
        Label {
            objectName: "outletVolt"
            Layout.alignment: Qt.AlignHCenter
            text: d.outlet !== null ? String(d.st.volt) : "0"
            font.family: Theme.sevenSegmentFamily
            font.pixelSize: Metrics.fontDisplay
            color: Theme.textColor
        }
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.applianceStatus
            ItemDialogButton {
                objectName: "outletProtectButton"
                icon: Picture {
                    name: d.outlet !== null && d.st.protectedFlag === 1 ? "Checked" : "Cancel"
                    size: Metrics.iconBox
                }
                text: d.outlet !== null && d.st.protectedFlag === 1 ? Loc.s.outletProtected : Loc.s.outletUnprotected
                action: function() { Appliances.outletProtect(d.item) }
            }
            ItemDialogButton {
                id: delayButton
                objectName: "outletDelayButton"
                icon: Picture { name: "Clock"; size: Metrics.iconBox }
                text: Loc.language.length >= 0 ? Appliances.durationText(d.outlet !== null ? d.st.delay : 0) : ""
                action: function() { d.openDelayPicker() }
            }
        }
    ]
}
