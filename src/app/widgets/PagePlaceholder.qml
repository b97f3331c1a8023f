import QtQuick
import QtQuick.Controls
import Quorvel

// The stand-in of a page that is not built yet: its route and page name in
// the theme's colours, with a top bar that follows the language's direction.
Page {
    id: page
    property string route
    property string pageName

    background: Rectangle { color: Theme.buildingBackground }

    header: Rectangle {
        objectName: "appBar"
        height: 56
        color: Theme.appBarColor

        Picture {
            id: logo
            objectName: "appBarLogo"
            name: "Logo"
            size: 32
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "pageTitle"
            text: Loc.s.appName
            color: Theme.textColor
            font.pixelSize: 20
            font.bold: true
            anchors.left: logo.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "appBarRoute"
            text: page.route
            color: Theme.textColor36
            font.pixelSize: 14
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 14

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "SmartHome"
            size: 96
        }
        Label {
            objectName: "pageName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.pageName
            color: Theme.textColor
            font.pixelSize: 28
        }
        Label {
            objectName: "routeName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.route
            color: Theme.textColor36
            font.pixelSize: 18
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Loc.s.language + ": " + Loc.s.languageName
            color: Theme.textColor
            font.pixelSize: 18
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Loc.s.version + " " + Statics.appVersion
            color: Theme.textColor36
            font.pixelSize: 16
        }
    }
}
