import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Stand-in for the application settings dialog in its plain form, until the
// shared dialog frame provides that dialog: titled Settings, 400 x 200, no
// close button, a done button, and one row "Language : <current>" that opens
// the language picker (the offered languages: English, Persian). Picking one
// stores "locale" and switches the whole client at once.
Popup {
    id: dialog
    objectName: "applicationSettingsStandIn"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: 200
    modal: true
    padding: 16
    closePolicy: Popup.CloseOnEscape
    readonly property alias picker: picker

    background: Rectangle {
        color: Theme.dialogBackground
        radius: 12
    }

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            objectName: "settingsTitle"
            text: Loc.s.settings
            color: Theme.textColor
            font.pixelSize: 20
            font.bold: true
            Layout.fillWidth: true
        }
        ItemDelegate {
            objectName: "languageRow"
            Layout.fillWidth: true
            contentItem: Label {
                text: Loc.s.language + " : " + Loc.s.languageName
                color: Theme.textColor
                font.pixelSize: 16
            }
            onClicked: picker.open()
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "settingsDone"
            Layout.alignment: Qt.AlignRight
            text: Loc.s.ok
            onClicked: dialog.close()
        }
    }

    Popup {
        id: picker
        objectName: "languagePicker"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 320
        modal: true
        padding: 12
        background: Rectangle {
            color: Theme.dialogBackground
            radius: 12
        }
        contentItem: Column {
            spacing: 6
            Label {
                width: parent.width
                text: Loc.s.selectLanguage
                color: Theme.textColor
                font.pixelSize: 16
                wrapMode: Text.WordWrap
            }
            Repeater {
                model: Loc.supportedLocales
                ItemDelegate {
                    objectName: "languageOption_" + modelData.code
                    width: parent.width
                    text: modelData.name
                    highlighted: Loc.language === modelData.code
                    onClicked: {
                        ShellPages.chooseLanguage(modelData.code)
                        picker.close()
                    }
                }
            }
        }
    }
}
