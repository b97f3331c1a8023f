import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The GSM module's dialog: the operator and the signal in the header with a
// help button, the SIM card's number (saved through the cloud: it changes
// only after the server's "ok"), the switch of the SIM card's Internet
// (switched off, the module is reached again only by SMS), a typed USSD code
// or a charge inquiry per operator, and the network's last answer. The switch
// and the codes need the building's messaging right (administrators, or
// members holding it): without it they are disabled and a line says who may.
// The body reads left to right in every language.
//   Component { id: gsmDialog; GsmDialog {} }
//   DialogHost.show(gsmDialog, anItem, {item: gsmObject})
BaseDialogStructure {
    id: d
    property GsmObject item
    // What the dialog host gives every kind's dialog; this kind has no group dialog.
    property var group: null
    property var members: item ? [item] : []
    readonly property gsmState s: item !== null ? item.state : noState
    property gsmState noState
    readonly property bool internetOn: item === null || s.enableInternet
    readonly property var operatorNames: [Loc.s.operatorIrancell, Loc.s.operatorMci, Loc.s.operatorRightel]

    Component {
        id: numberEditor
        RenameDialog {
            title: Loc.s.enterMobileNumber
            minLength: 0
            textDirection: Qt.LeftToRight
            onResult: number => gsm.saveNumber(number)
        }
    }
    function editNumber() { DialogHost.show(numberEditor, numberButton, {text: gsm.mobile}) }

    Component {
        id: deleteQuestion
        ConfirmationDialog {
            text: Loc.s.gsmSureToDelete
            onResult: ok => { if (ok) gsm.saveNumber("") }
        }
    }
    function deleteNumber() { DialogHost.show(deleteQuestion, deleteButton) }

    Component {
        id: internetOffQuestion
        ConfirmationDialog {
            text: Loc.s.gsmInternetOffWarning
            onResult: ok => { if (ok) gsm.setInternet(false) }
        }
    }
    function switchInternet(on) {
        if (on) {
            gsm.setInternet(true)
            return
        }
        DialogHost.show(internetOffQuestion, internetSwitch)
    }

    Component {
        id: ussdEditor
        RenameDialog {
            title: Loc.s.gsmEnterUssd
            minLength: 0
            textDirection: Qt.LeftToRight
            onResult: code => gsm.runUssd(code)
        }
    }
    function editUssd() { DialogHost.show(ussdEditor, ussdButton, {text: gsm.ussd}) }

    objectName: "gsmDialog"
    title: item ? item.name : ""
    sizeRow: DialogSizes.Gsm

    GsmDialogModel {
        id: gsm
        objectName: "gsmDialogModel"
        item: d.item
    }
    HelpDialog {
        id: helpList
        tag: "simTab"
    }

    leftBar: [
        Row {
            spacing: 0
            ToolButton {
                objectName: "gsmHelpButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                anchors.verticalCenter: parent.verticalCenter
                contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.help }
                onClicked: HelpPages.showHelp("simTab", function(entries) {
                    helpList.entries = entries
                    helpList.open()
                })
            }
            Label {
                objectName: "gsmOperator"
                anchors.verticalCenter: parent.verticalCenter
                text: d.item === null ? "" : d.s.operatorName
                color: Theme.textColor
                font.family: Theme.fontFamily
                font.pixelSize: Metrics.fontSmall
            }
            Item { width: Metrics.gap; height: 1 }
            SignalBars {
                objectName: "gsmSignal"
                anchors.verticalCenter: parent.verticalCenter
                level: d.item === null ? 0 : d.s.signal
                size: Metrics.iconTiny
                gap: size / 23
            }
            Item { width: Metrics.gap; height: 1 }
        }
    ]

    component Card: Rectangle {
        default property alias row: line.data
        Layout.fillWidth: true
        Layout.preferredHeight: Metrics.barHeight + Metrics.spacing
        radius: Metrics.radius
        color: Theme.flowMenuColor
        RowLayout {
            id: line
            anchors.fill: parent
            anchors.leftMargin: Metrics.spacing
            anchors.rightMargin: Metrics.padding
            spacing: Metrics.spacing
        }
    }
    component TextButton: Button {
        id: b
        flat: true
        font.family: Theme.fontFamily
        font.pixelSize: Metrics.fontBody
        contentItem: Label {
            text: b.text
            font: b.font
            color: b.enabled ? Theme.textColor : Theme.muted
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing
        // Left to right whatever the language.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Card {
            objectName: "numberCard"
            ToolButton {
                id: deleteButton
                objectName: "gsmDeleteNumber"
                Layout.preferredWidth: Metrics.iconLarge
                Layout.preferredHeight: Metrics.iconLarge
                enabled: !gsm.saving
                contentItem: Picture { name: "Delete"; size: Metrics.iconBox; color: Theme.danger }
                onClicked: d.deleteNumber()
            }
            TextButton {
                id: numberButton
                objectName: "gsmNumberButton"
                Layout.fillWidth: true
                enabled: !gsm.saving
                text: gsm.mobile
                onClicked: d.editNumber()
            }
            Item { Layout.preferredWidth: Metrics.gap }
            Label {
                text: Loc.s.gsmDeviceNumber
                color: Theme.textColor
                font.family: Theme.fontFamily
                font.pixelSize: Metrics.fontBody
            }
        }

        Card {
            objectName: "internetCard"
            Switch {
                id: internetSwitch
                objectName: "gsmInternetSwitch"
                enabled: gsm.mayUseMessaging
                checked: d.internetOn
                onToggled: {
                    var wanted = checked
                    // The switch follows the board's reports, not the gesture.
                    checked = Qt.binding(function() { return d.internetOn })
                    d.switchInternet(wanted)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: Loc.s.gsmUseSimInternet
                    color: Theme.textColor
                    font.family: Theme.fontFamily
                    font.pixelSize: Metrics.fontBody
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "gsmInternetMessagingOnly"
                    visible: !gsm.mayUseMessaging
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: Loc.s.gsmMessagingOnly
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: Metrics.fontCaption
                    elide: Text.ElideRight
                }
            }
        }

        Card {
            objectName: "ussdCard"
            visible: !gsm.showOperators
            TextButton {
                id: ussdButton
                objectName: "gsmUssdButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: gsm.mayUseMessaging
                text: gsm.ussd === "" ? Loc.s.gsmRunUssd : gsm.ussd
                onClicked: d.editUssd()
            }
            TextButton {
                objectName: "gsmChargeButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: gsm.mayUseMessaging
                text: Loc.s.gsmChargeInquiry
                onClicked: gsm.showOperators = true
            }
        }
        Label {
            objectName: "gsmUssdMessagingOnly"
            visible: !gsm.mayUseMessaging
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Loc.s.gsmMessagingOnly
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: Metrics.fontCaption
            wrapMode: Text.Wrap
        }

        Rectangle {
            objectName: "operatorCard"
            visible: gsm.showOperators
            Layout.preferredHeight: Metrics.boxMedium
            Layout.preferredWidth: Math.min(parent.width, Metrics.cardMaxWidth)
            Layout.alignment: Qt.AlignHCenter
            radius: Metrics.radius
            color: Theme.flowMenuColor
            RowLayout {
                anchors.fill: parent
                anchors.margins: Metrics.spacing
                spacing: Metrics.gap
                ToolButton {
                    objectName: "gsmOperatorsBack"
                    Layout.preferredWidth: Metrics.iconLarge
                    Layout.preferredHeight: Metrics.iconLarge
                    contentItem: Picture { name: "LeftArrow"; size: Metrics.iconBox }
                    onClicked: gsm.showOperators = false
                }
                Repeater {
                    model: MeterRules.operatorPictures
                    delegate: Button {
                        id: op
                        required property int index
                        required property string modelData
                        objectName: "gsmOperator" + index
                        flat: true
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        contentItem: Column {
                            spacing: Metrics.gapTiny
                            Picture {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: op.modelData
                                size: Metrics.iconBox
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: d.operatorNames[op.index]
                                color: Theme.textColor
                                font.family: Theme.fontFamily
                                font.pixelSize: Metrics.fontCaption
                            }
                        }
                        onClicked: gsm.chargeInquiry(index)
                    }
                }
            }
        }

        Label {
            objectName: "gsmResult"
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: d.item === null ? "" : d.s.result
            color: Theme.textColor
            font.family: Theme.fontFamily
            font.pixelSize: Metrics.fontBody
        }
    }
}
