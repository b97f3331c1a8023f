import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// Three settings of one guest: its status, the kind of its code and the
// longest time a visitor may stay active. Choices go into the guest's record
// at once; done saves the whole record, the cross closes without sending.
//   DialogHost.show(guestSettings, anItem, {guests: aGuestManagerView, guestId: 1003})
BaseDialogStructure {
    id: d
    property GuestManagerView guests
    property int guestId: 0
    readonly property alias form: settings

    objectName: "guestSettingsDialog"
    title: Loc.s.guestSettingsTitle.arg(settings.name)

    GuestSettingsForm {
        id: settings
        guests: d.guests
        guestId: d.guestId
        onAnswered: msg => d.answer(function(m) {
            if (m === "ok")
                Snackbars.show("", Loc.s.doneSuccessfully)
        }, msg)
    }
    Component {
        id: timePicker
        PersianTimePickerDialog {
            hasDay: true
            hasSecond: false
            hasMilliSecond: false
            onResult: time => settings.setTimeoutMilliseconds(DialogRules.timeToMilliseconds(time))
        }
    }

    // The choices stand right to left in every language, the first at the
    // right; Tab goes along them as the language reads. A left-to-right
    // language has them made from the last, laid out from the other end of
    // the mirrored row.
    readonly property int choicesDirection: Loc.isRtl ? Qt.LeftToRight : Qt.RightToLeft
    function inReadingOrder(choices) { return Loc.isRtl ? choices : choices.slice().reverse() }
    function choiceAt(index, count) { return Loc.isRtl ? index : count - 1 - index }

    leftBar: [
        BarIconButton {
            objectName: "guestSettingsDone"
            picture: "Checked"
            onClicked: settings.save()
        }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Metrics.gap
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Label {
                text: Loc.s.guestStatus
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            RowLayout {
                objectName: "guestStatusChoice"
                Layout.fillWidth: true
                layoutDirection: d.choicesDirection
                Repeater {
                    model: d.inReadingOrder([Loc.s.guestActive, Loc.s.guestDeactive, Loc.s.guestAdminApproval])
                    delegate: RadioButton {
                        required property int index
                        required property string modelData
                        readonly property int choice: d.choiceAt(index, 3)
                        objectName: "guestStatus_" + choice
                        text: modelData
                        checked: settings.status === choice
                        onClicked: settings.status = choice
                    }
                }
            }
            Label {
                text: Loc.s.guestQrType
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            RowLayout {
                Layout.fillWidth: true
                layoutDirection: d.choicesDirection
                Repeater {
                    model: d.inReadingOrder([Loc.s.guestStatic, Loc.s.guestDynamic])
                    delegate: RadioButton {
                        required property int index
                        required property string modelData
                        readonly property int choice: d.choiceAt(index, 2)
                        objectName: "guestQrType_" + choice
                        text: modelData
                        checked: settings.dynamicQr === choice
                        onClicked: settings.dynamicQr = choice
                    }
                }
            }
            Label {
                text: Loc.s.maxUserActivityTime
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            DialogStyledButton {
                objectName: "guestTimeoutButton"
                Layout.fillWidth: true
                buttonStyle: Theme.deleteButtonStyle
                text: settings.tokenTimeout + " " + Loc.s.guestMinute
                onClicked: DialogHost.show(timePicker, d.contentItemArea,
                                           {time: DialogRules.timeFromMilliseconds(settings.tokenTimeout * 60000)})
            }
        }
    }
}
