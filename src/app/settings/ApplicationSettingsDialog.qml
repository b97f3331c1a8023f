import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// The language of the client and, in the advanced form, whether the drawer
// offers signing out. Every value is read from the settings store.
//   ApplicationSettingsDialog { advanced: false }           // open()
//   Component { id: applicationSettingsDialog; ApplicationSettingsDialog {} }
//   DialogHost.show(applicationSettingsDialog, anItem, {advanced: true})
// Picking a language stores "locale" and switches every view at once. The
// show-logout box only shows the value: a press on its row switches it.
BaseDialogStructure {
    id: d
    property bool advanced: false
    readonly property alias settings: settings

    Component {
        id: languagePicker
        PickerDialog {
            title: Loc.s.selectLanguage
            onSelected: code => settings.chooseLanguage(code)
        }
    }
    function openLanguagePicker() {
        return DialogHost.show(languagePicker, d.contentItemArea, {model: Loc.supportedLocales})
    }

    objectName: "applicationSettingsDialog"
    title: advanced ? Loc.s.advancedSettings : Loc.s.settings
    closeButton: false
    sizeRow: DialogSizes.ApplicationSettings

    leftBar: [
        ToolButton {
            objectName: "settingsDone"
            implicitWidth: Metrics.rowHeight
            implicitHeight: Metrics.rowHeight
            contentItem: Item {
                Picture {
                    anchors.centerIn: parent
                    name: "Checked"
                    color: Theme.textColor
                    size: Metrics.iconBox
                }
            }
            onClicked: d.close()
        }
    ]

    ApplicationSettingsController { id: settings }

    Flickable {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            spacing: Metrics.gap

            DialogStyledButton {
                objectName: "languageRow"
                width: parent.width
                padding: Metrics.gap
                buttonStyle: Theme.simpleButtonStyle
                contentItem: RowLayout {
                    spacing: 0
                    Label {
                        objectName: "languageLabel"
                        Layout.fillWidth: true
                        text: Loc.s.language + " : "
                        color: Theme.simpleButtonStyle.textColor
                        font.pixelSize: Metrics.fontBody
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "languageName"
                        text: Loc.s.languageName
                        color: Theme.simpleButtonStyle.textColor
                        font.pixelSize: Metrics.fontBody
                    }
                }
                onClicked: d.openLanguagePicker()
            }

            DialogStyledButton {
                objectName: "showLogoutRow"
                visible: d.advanced
                width: parent.width
                padding: Metrics.gapCompact
                buttonStyle: Theme.simpleButtonStyle
                contentItem: RowLayout {
                    spacing: Metrics.gap
                    CheckBox {
                        objectName: "showLogoutCheck"
                        padding: 0
                        // Shows the value only; the row's press switches it.
                        checkable: false
                        checked: settings.showLogout
                        focusPolicy: Qt.NoFocus
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Loc.s.showLogout
                        color: Theme.simpleButtonStyle.textColor
                        font.pixelSize: Metrics.fontBody
                        wrapMode: Text.Wrap
                    }
                }
                onClicked: settings.toggleShowLogout()
            }
        }
    }
}
