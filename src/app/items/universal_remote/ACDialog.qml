import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The control of an air-conditioner remote: the display and, beside it (or
// below it in a tall window), the control panel. A hand-learned remote gets
// power, minus and plus and the extra buttons 1..8 (a tap sends a learned
// button or learns it, a long press learns it again, not while busy); a
// code-database remote gets power, minus and plus and Mode, Swing and Fan.
//   Component { id: acControl; ACDialog {} }
//   DialogHost.show(acControl, opener, {buildingId: 1, remoteId: "3100001"})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    property ItemObject transmitter: ItemObjects.forItem(buildingId, Remotes.transmitterId(buildingId, remoteId))
    readonly property bool wide: windowWidth > windowHeight

    objectName: "acDialog"
    title: control.name
    sizeRow: DialogSizes.AcLandscape
    portraitSize: Qt.size(Metrics.padWidth, control.multiMode ? Metrics.remoteShort : Metrics.remoteHeight)

    leftBar: [
        RemoteProgress {
            transmitter: d.transmitter
        }
    ]

    ACControl {
        id: control
        objectName: "acControl"
        buildingId: d.buildingId
        remoteId: d.remoteId
    }

    Component.onCompleted: control.open()

    function learnButton(n) {
        if (Remotes.guest())
            return
        DialogHost.show(buttonLearner, d.contentItemArea, {buttonId: n})
    }
    Component {
        id: buttonLearner
        AddACRemoteButtonDialog {
            buildingId: d.buildingId
            remoteId: d.remoteId
            onSaved: control.reload()
        }
    }

    component CircleButton: RoundButton {
        id: circle
        property string iconName
        property bool picture: false
        property color fill: Theme.surfaceRaised
        property color ink: Theme.onSurface
        implicitWidth: Metrics.iconLarge
        implicitHeight: Metrics.iconLarge
        radius: width / 2
        font.pixelSize: Metrics.fontLarge
        background: Rectangle {
            radius: width / 2
            color: circle.fill
            border.color: Theme.divider
            border.width: Metrics.hairline
            opacity: circle.pressed ? 0.7 : 1
        }
        contentItem: Item {
            ToolkitIcon {
                visible: circle.iconName !== "" && !circle.picture
                anchors.centerIn: parent
                name: circle.iconName
                size: Metrics.iconBox
                color: circle.ink
            }
            Loader {
                active: circle.picture
                anchors.centerIn: parent
                sourceComponent: Picture {
                    name: circle.iconName
                    size: Metrics.iconBox
                    color: circle.ink
                }
            }
            Text {
                visible: circle.iconName === ""
                anchors.centerIn: parent
                text: circle.text
                font.pixelSize: Metrics.fontLarge
                font.bold: true
                color: circle.ink
            }
        }
    }

    // The display first, then the control panel: side by side in a wide
    // window (in the reading direction), else one above the other.
    Item {
        anchors.fill: parent

        Item {
            objectName: "acDisplayPane"
            anchors.left: parent.left
            anchors.top: parent.top
            width: d.wide ? parent.width / 2 : parent.width
            height: d.wide ? parent.height : parent.height / 2
            ACLCDView {
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height) - Metrics.spacing
                height: width
                temperature: control.revision >= 0 ? control.temperature : 0
                fan: control.fan
                mode: control.mode
                off: control.off
                swing: control.swing
                realTemp: (d.transmitter ? d.transmitter.revision : 0, control.realTemp)
            }
        }

        ColumnLayout {
            objectName: "acControlPanel"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Metrics.gap
            width: (d.wide ? parent.width / 2 : parent.width) - 2 * Metrics.gap
            height: (d.wide ? parent.height : parent.height / 2) - 2 * Metrics.gap
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 1
                CircleButton {
                    objectName: "acDecrease"
                    iconName: "minus"
                    Layout.alignment: Qt.AlignVCenter
                    onClicked: control.decrease()
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Loc.s.acTemp
                    font.pixelSize: Metrics.fontBody
                    color: Theme.textColor
                }
                CircleButton {
                    objectName: "acIncrease"
                    iconName: "plus"
                    onClicked: control.increase()
                }
                CircleButton {
                    objectName: "acPower"
                    iconName: "Power"
                    picture: true
                    fill: Theme.danger
                    ink: Theme.onAccent
                    onClicked: control.powerSwitch()
                }
            }

            // The extra buttons: 4 3 2 1 / 8 7 6 5 in the reading direction.
            // Made once and hidden for a code-database remote: a model that
            // changes as the remote loads would delete rows the column is
            // laying out, which it then reads after they are gone.
            Repeater {
                model: [[4, 3, 2, 1], [8, 7, 6, 5]]
                delegate: RowLayout {
                    id: numberRow
                    required property var modelData
                    visible: !control.multiMode
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: 1
                    Repeater {
                        model: numberRow.modelData
                        delegate: Item {
                            id: numberCell
                            required property int modelData
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            CircleButton {
                                objectName: "acNumber" + numberCell.modelData
                                anchors.centerIn: parent
                                text: String(numberCell.modelData)
                                ink: (control.revision >= 0 && control.hasButton(numberCell.modelData)) ? Theme.onSurface
                                                                                                : Theme.muted
                                onClicked: {
                                    if (!control.numberPress(numberCell.modelData))
                                        d.learnButton(numberCell.modelData)
                                }
                                // Learning it again; not while a send is under way.
                                onPressAndHold: {
                                    if (!control.busy)
                                        d.learnButton(numberCell.modelData)
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                visible: control.multiMode
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 1
                Repeater {
                    model: [{name: "acMode", text: Loc.s.acMode}, {name: "acSwing", text: Loc.s.acSwing},
                            {name: "acFan", text: Loc.s.acFan}]
                    delegate: DialogStyledButton {
                        required property var modelData
                        objectName: modelData.name + "Button"
                        Layout.fillWidth: true
                        text: modelData.text
                        onClicked: {
                            if (modelData.name === "acMode")
                                control.modeChange()
                            else if (modelData.name === "acSwing")
                                control.swingChange()
                            else
                                control.fanChange()
                        }
                    }
                }
            }
        }
    }
}
