import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// Learns extra button n of a hand-learned air conditioner: mode, fan speed
// and temperature are chosen, the unit's own remote is set to that state and
// switched off, then on in front of the transmitter; that code becomes the
// button. The check mark (once the code is filed) stores the remote and
// says so through `saved`; closing before stores nothing.
//   Component { id: buttonLearner; AddACRemoteButtonDialog { onSaved: ... } }
//   DialogHost.show(buttonLearner, opener, {buildingId: 1, remoteId: "3100001", buttonId: 2})
BaseDialogStructure {
    id: d
    property int buildingId
    property string remoteId
    property int buttonId
    signal saved()

    objectName: "addACRemoteButtonDialog"
    title: Loc.s.acAddCommand + buttonId
    sizeRow: DialogSizes.AddAcRemoteButton

    leftBar: [
        ToolButton {
            objectName: "acLearnDone"
            visible: learner.step === 5
            icon.source: Pictures.icon("Checked", Theme.textColor)
            icon.color: "transparent"
            onClicked: {
                if (learner.done())
                    d.close()
            }
        }
    ]

    ACButtonLearner {
        id: learner
        buildingId: d.buildingId
        remoteId: d.remoteId
        buttonId: d.buttonId
        onSaved: d.saved()
    }
    Component.onCompleted: learner.begin()
    onClosed: learner.stop()

    component HintText: Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: Metrics.fontBody
        color: Theme.textColor
    }

    component PowerScreen: ColumnLayout {
        id: powerScreen
        property bool poweredOn
        property int temperature
        property int fan
        property int mode
        signal nextStep()
        spacing: Metrics.gap
        HintText { text: powerScreen.poweredOn ? Loc.s.acPowerOnHint : Loc.s.acPowerOffHint }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ACLCDView {
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height)
                height: width
                temperature: powerScreen.temperature
                fan: powerScreen.fan
                mode: powerScreen.mode
                off: false
            }
        }
        DialogStyledButton {
            objectName: "acLearnNextPower"
            visible: !powerScreen.poweredOn
            Layout.fillWidth: true
            text: Loc.s.acNextStep
            onClicked: powerScreen.nextStep()
        }
    }

    StackLayout {
        objectName: "acLearnSteps"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        currentIndex: learner.step

        // 0: mode
        ColumnLayout {
            spacing: Metrics.gap
            HintText { text: Loc.s.acSelectMode }
            Repeater {
                model: [{mode: 1, text: Loc.s.acCool, icon: "snowflake"}, {mode: 2, text: Loc.s.acDry, icon: "waterDrop"},
                        {mode: 3, text: Loc.s.acFanMode, icon: "Reload"}, {mode: 4, text: Loc.s.acHeat, icon: "sun"}]
                delegate: DialogStyledButton {
                    id: modeButton
                    required property var modelData
                    objectName: "acLearnMode" + modelData.mode
                    Layout.fillWidth: true
                    text: modelData.text
                    onClicked: learner.chooseMode(modelData.mode)
                    ToolkitIcon {
                        visible: modeButton.modelData.icon !== "Reload"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: Metrics.spacing
                        name: modeButton.modelData.icon
                        color: Theme.onSurface
                    }
                    Picture {
                        visible: modeButton.modelData.icon === "Reload"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: Metrics.spacing
                        name: "Reload"
                        size: Metrics.iconBox
                        color: Theme.onSurface
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }

        // 1: fan speed
        ColumnLayout {
            spacing: Metrics.gap
            HintText { text: Loc.s.acSelectFan }
            RowLayout {
                Layout.fillWidth: true
                spacing: Metrics.gap
                Repeater {
                    model: 4
                    delegate: DialogStyledButton {
                        required property int index
                        objectName: "acLearnFan" + index
                        Layout.fillWidth: true
                        text: index === 0 ? Loc.s.acAuto : String(index)
                        onClicked: learner.chooseFan(index)
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }

        // 2: temperature
        ColumnLayout {
            spacing: Metrics.gap
            HintText { text: Loc.s.acSetTemperature }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Metrics.padding
                RoundButton {
                    objectName: "acLearnTempDown"
                    implicitWidth: Metrics.iconLarge
                    implicitHeight: Metrics.iconLarge
                    contentItem: ToolkitIcon { name: "minus"; color: Theme.onSurface }
                    onClicked: learner.tempDown()
                }
                Label {
                    objectName: "acLearnTemp"
                    text: String(learner.temp)
                    font.family: Theme.sevenSegmentFamily
                    font.pixelSize: Metrics.fontHeadline
                    color: Theme.textColor
                }
                RoundButton {
                    objectName: "acLearnTempUp"
                    implicitWidth: Metrics.iconLarge
                    implicitHeight: Metrics.iconLarge
                    contentItem: ToolkitIcon { name: "plus"; color: Theme.onSurface }
                    onClicked: learner.tempUp()
                }
            }
            DialogStyledButton {
                objectName: "acLearnNextTemp"
                Layout.fillWidth: true
                text: Loc.s.acNextStep
                onClicked: learner.next()
            }
            Item { Layout.fillHeight: true }
        }

        // 3 and 4: the unit off, then on
        PowerScreen {
            poweredOn: false
            temperature: learner.temp
            fan: learner.fan
            mode: learner.mode
            onNextStep: learner.next()
        }
        PowerScreen {
            objectName: "acLearnPowerOn"
            poweredOn: true
            temperature: learner.temp
            fan: learner.fan
            mode: learner.mode
        }

        // 5: done
        ColumnLayout {
            HintText {
                objectName: "acLearnDoneText"
                text: Loc.s.acLearnDone
            }
            Item { Layout.fillHeight: true }
        }
    }
}
