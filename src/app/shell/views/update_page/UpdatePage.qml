import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Route "/update": this client's version is no longer supported. The text is
// Persian in every language; the two buttons open the maker's download page
// and its web application in the browser. No way to another route.
Page {
    id: page
    objectName: "UpdatePage"
    property string route: "/update"
    // The direction of the language also when the page is shown on its own.
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    background: Rectangle { color: Theme.buildingBackground }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.pageMargin
        spacing: Metrics.padding

        Item { Layout.fillHeight: true }
        Picture {
            objectName: "upgradePicture"
            Layout.alignment: Qt.AlignHCenter
            name: "Upgrade"
            size: Math.min(page.width / 2, page.height / 2, Metrics.pagePictureSmall)
        }
        Label {
            objectName: "updateText"
            Layout.fillWidth: true
            Layout.maximumWidth: Metrics.textMaxWidth
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            // Persian whatever the language: right to left.
            LayoutMirroring.enabled: false
            text: Loc.s.versionNotSupported
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Metrics.gapWide
            ShellButton {
                objectName: "downloadButton"
                text: Loc.s.goToDownloadPage
                buttonStyle: Theme.accentButtonStyle
                onClicked: ShellPages.openDownloadPage()
            }
            ShellButton {
                objectName: "webAppButton"
                text: Loc.s.useWebApplication
                onClicked: ShellPages.openWebApplication()
            }
        }
    }
}
