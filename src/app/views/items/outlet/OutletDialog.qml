import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The socket's dialog: the socket (a tap switches it), its voltage, and a
// page with the protection and the switch-on delay. Protection and delay are
// stored at once and show at the next redraw (normally the board's report).
//   DialogHost.open("OutletDialog", {item: socketObject}, anItem)
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property OutletObject outlet: item as OutletObject
    readonly property outletState st: outlet !== null ? outlet.state : noState
    property outletState noState

    // A dialog's answer; the host hands dialogs over as plain objects.
    function onAnswer(dialog, handler) {
        if (dialog)
            dialog.result.connect(handler)
    }

    function openDelayPicker() {
        var timePicker = DialogHost.open("PersianTimePickerDialog", {
            time: DialogRules.timeFromMilliseconds(0),
            hasHour: false,
            // Only what the socket keeps: up to 4:00, not 4:59.
            maxTime: DialogRules.timeFromMilliseconds(Appliances.outletMaxDelay),
            maxMilliseconds: Appliances.outletMaxDelay
        }, delayButton)
        d.onAnswer(timePicker, function(time) {
            Appliances.outletDelay(d.item, DialogRules.timeToMilliseconds(time))
        })
    }

    objectName: "outletDialog"

    actions: [
        ToolButton {
            id: pictureButton
            objectName: "outletPictureButton"
            visible: d.outlet !== null && d.st.canChoosePicture
            width: visible ? 46 : 0
            height: 46
            contentItem: ToolkitIcon { name: "lightbulb"; color: Theme.textColor }
            onClicked: {
                var selector = DialogHost.open("ItemViewSelectorDialog", {item: d.item}, pictureButton)
                if (selector)
                    selector.selected.connect(function() { Appliances.redrawViews(d.item) })
            }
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
                width: Math.min(parent.width, parent.height, 220)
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
