import QtQuick
import QtQuick.Controls
import Quorvel.items
// The shutter's dialog: its picture (which plays the sequence as the tile
// does) and a page to open, stop and close it and to set its travel time.
// Nothing changes until the board reports.
//   Component { id: curtainDialog; CurtainDialog {} }
//   DialogHost.show(curtainDialog, anItem, {item: shutterObject})
ItemDialog {
    id: d
    // A group's master may be of another kind: then nothing of its state shows.
    readonly property CurtainObject curtain: item as CurtainObject
    readonly property curtainState st: curtain !== null ? curtain.state : noState
    property curtainState noState
    readonly property bool vertical: curtain === null || st.vertical

    Component {
        id: timerPicker
        PersianTimePickerDialog {
            hasHour: false
            hasMilliSecond: true
            onResult: time => Appliances.curtainTimer(d.item, DialogRules.timeToMilliseconds(time))
        }
    }
    function openTimerPicker() {
        DialogHost.show(timerPicker, timerButton, {
            time: DialogRules.timeFromMilliseconds(d.curtain !== null ? d.st.timer : 0)
        })
    }

    objectName: "curtainDialog"

    content: Item {
        CurtainView {
            id: picture
            objectName: "curtainDialogPicture"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height - status.height * 2, Metrics.dialogPicture)
            height: width
            item: d.curtain
        }
        // Where the shutter is, and which way it travels while it does.
        Text {
            id: status
            objectName: "curtainStatus"
            anchors.top: picture.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Theme.textColor
            font.pixelSize: Metrics.fontSmall
            text: {
                if (d.curtain === null)
                    return ""
                var place = Loc.s.shutterOpenPercent.arg(d.st.openPercent)
                if (!d.st.moving)
                    return place
                return (d.st.state === 2 ? Loc.s.shutterOpening : Loc.s.shutterClosing) + " · " + place
            }
        }
    }

    pages: [
        ItemDialogPage {
            title: Loc.s.shutterControl
            ItemDialogButton {
                objectName: "curtainOpenButton"
                icon: ToolkitIcon { name: d.vertical ? "arrowUp" : "arrowBack" }
                text: Loc.s.motionOpen
                action: function() { Appliances.motion(d.item, 2) }
            }
            ItemDialogButton {
                objectName: "curtainStopButton"
                icon: ToolkitIcon { name: "pause" }
                text: Loc.s.motionStop
                action: function() { Appliances.motion(d.item, 3) }
            }
            ItemDialogButton {
                objectName: "curtainCloseButton"
                icon: ToolkitIcon { name: d.vertical ? "arrowDown" : "arrowForward" }
                text: Loc.s.motionClose
                action: function() { Appliances.motion(d.item, 1) }
            }
            ItemDialogButton {
                id: timerButton
                objectName: "curtainTimerButton"
                icon: Picture { name: "Clock"; size: Metrics.iconBox }
                text: Loc.language.length >= 0 ? Appliances.durationText(d.curtain !== null ? d.st.timer : 0) : ""
                action: function() { d.openTimerPicker() }
            }
        }
    ]
}
