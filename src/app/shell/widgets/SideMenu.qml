import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The drawer of the building list: the account (name, e-mail, mobile
// number), synchronisation, adding a board, the package manager, the version
// with a link to a newer one, the application settings, the inbox and
// signing out. A touch panel shows only what a wall panel may do. The rows
// come from SideMenuModel (by role, guest, panel and "showLogout"); each row
// is named "sideMenuRow_" + its row name.
//   SideMenu { id: drawer }      // drawer.open()
Drawer {
    id: drawer
    objectName: "sideMenu"
    readonly property alias menu: menu

    edge: Loc.isRtl ? Qt.RightEdge : Qt.LeftEdge
    width: Math.min(Metrics.sideMenuWidth, (parent ? parent.width : Metrics.sideMenuWidth) * 0.85)
    height: parent ? parent.height : implicitHeight
    padding: 0
    // Drawn in the window's overlay, which is no control: the language's
    // font is bound here.
    font.family: Theme.fontFamily
    background: Rectangle { color: Theme.dialogBackground }
    Overlay.modal: ModalScrim {} // the one backdrop of every modal
    onAboutToShow: menu.refresh()

    SideMenuModel {
        id: menu
        // A new address was taken: the code the server mailed confirms it.
        onEmailRegistered: DialogHost.show(emailCodePad, list)
    }

    // The drawer's dialogs belong to its list, which lives as long as the
    // drawer (its rows are made again at every refresh).
    Component {
        id: emailCodePad
        CodePadDialog {
            length: 5
            prompt: Loc.s.sideMenuEmailCode
            onResult: code => menu.verifyEmail(code)
        }
    }
    Component {
        id: settingsDialog
        // The advanced form may have switched the logout row.
        ApplicationSettingsDialog { onClosed: menu.refresh() }
    }
    Component {
        id: nameEditor
        RenameDialog {
            title: Loc.s.sideMenuChangeUserName
            minLength: 0
            onResult: text => menu.rename(text)
        }
    }
    Component {
        id: emailEditor
        RenameDialog {
            title: Loc.s.sideMenuEnterYourEmail
            minLength: 0
            // An address reads left to right in every language.
            textDirection: Qt.LeftToRight
            onResult: text => menu.registerEmail(text)
        }
    }
    Component {
        id: logoutQuestion
        ConfirmationDialog {
            text: Loc.s.sideMenuLogout
            onResult: ok => {
                if (!ok)
                    return
                drawer.close()
                menu.logout()
            }
        }
    }
    Component {
        id: inboxDialog
        InboxDialog {}
    }
    Component {
        id: findDeviceDialog
        FindDeviceDialog {}
    }
    Component {
        id: packageManagerDialog
        PackageManagerDialog {}
    }

    function openSettings(advanced) { return DialogHost.show(settingsDialog, list, {advanced: advanced}) }
    function editName() { return DialogHost.show(nameEditor, list, {text: menu.name}) }
    function editEmail() { return DialogHost.show(emailEditor, list, {text: menu.email}) }
    function confirmLogout() { return DialogHost.show(logoutQuestion, list) }

    // What each row shows and does, by row name.
    function rowPicture(row) {
        switch (row) {
        case "name": return menu.touchPanel ? "TouchPanel" : "User"
        case "email": return "Email"
        case "mobile": return "SmartPhone"
        case "synchronize": return "CloudDownload"
        case "addDevice": return "Search"
        case "packageManager": return "Products"
        case "version": return "Widgets"
        case "downloadVersion": return "Download"
        case "settings": return "Settings"
        case "inbox": return "Inbox"
        case "logout": return "Logout"
        }
        return ""
    }
    function rowText(row) {
        switch (row) {
        case "name": return menu.touchPanel ? Loc.s.sideMenuTouchPanel : menu.name
        case "email":
            return menu.emailState === 0 ? Loc.s.sideMenuRegisterEmail
                 : menu.emailState === 1 ? Loc.s.sideMenuConfirmEmail : menu.email
        case "mobile": return menu.mobile
        case "synchronize": return Loc.s.sideMenuSynchronize
        case "addDevice": return Loc.s.sideMenuAddDevice
        case "packageManager": return Loc.s.sideMenuPackageManager
        case "version": return Loc.s.sideMenuVersion + " " + "\u2066" + menu.appVersion + "\u2069"
        case "downloadVersion": return Loc.s.sideMenuDownloadVersion + "\u2066" + menu.serverVersion + "\u2069"
        case "settings": return Loc.s.settings
        case "inbox": return Loc.s.sideMenuInbox
        case "logout": return Loc.s.sideMenuLogout
        }
        return ""
    }
    function rowTapped(row) {
        switch (row) {
        case "name": return menu.touchPanel || menu.guest ? null : editName()
        case "email": return editEmail()
        case "synchronize": menu.synchronize(); return null
        case "addDevice": return DialogHost.show(findDeviceDialog, list)
        case "packageManager": return DialogHost.show(packageManagerDialog, list)
        case "downloadVersion": menu.openDownloadPage(); return null
        case "settings": return openSettings(false)
        case "inbox": return DialogHost.show(inboxDialog, list)
        case "logout": return confirmLogout()
        }
        return null
    }
    // Rows that do something when pressed (the rest only show a value).
    function rowActs(row) {
        if (row === "name")
            return !menu.touchPanel && !menu.guest
        return row !== "mobile" && row !== "version"
    }

    component MenuRow: ItemDelegate {
        id: rowItem
        required property string row
        readonly property bool header: row === "name" || row === "email"
        objectName: "sideMenuRow_" + row
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: header ? Metrics.rowHeight + Metrics.spacing : Metrics.rowHeight
        leftPadding: Metrics.padding
        rightPadding: Metrics.padding
        hoverEnabled: drawer.rowActs(row)
        focusPolicy: drawer.rowActs(row) ? Qt.StrongFocus : Qt.NoFocus
        readonly property color tint: row === "logout" ? Theme.danger : Theme.textColor
        background: Rectangle {
            color: rowItem.down || rowItem.visualFocus ? Theme.surfaceRaised
                 : (rowItem.hovered ? Theme.surface : "transparent")
        }
        contentItem: RowLayout {
            spacing: Metrics.gapLarge
            Picture {
                // A layout sizes a picture by its implicit size, twice its
                // drawn size: the row would grow past its height.
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                Layout.alignment: Qt.AlignVCenter
                name: drawer.rowPicture(rowItem.row)
                color: rowItem.tint
                size: Metrics.iconBox
            }
            Label {
                objectName: "sideMenuText_" + rowItem.row
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: drawer.rowText(rowItem.row)
                color: rowItem.tint
                font.pixelSize: rowItem.row === "name" ? Metrics.fontLarge : Metrics.fontBody
                font.bold: rowItem.row === "name"
                elide: Text.ElideRight
                // At the start of the reading direction whatever the text's
                // own script (a Latin name or address in Persian too).
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
            }
        }
        onClicked: drawer.rowTapped(row)
        // The settings row's long press opens the advanced form (it adds the
        // choice whether the logout row shows).
        onPressAndHold: if (row === "settings") drawer.openSettings(true)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        // The drawer lives in the window's overlay, apart from the page: it
        // reads right to left itself.
        LayoutMirroring.enabled: Loc.isRtl
        LayoutMirroring.childrenInherit: true

        // The header: who is signed in.
        Rectangle {
            objectName: "sideMenuHeader"
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 2 * Metrics.spacing
            color: Theme.appBarColor
            Column {
                id: headerColumn
                y: Metrics.spacing
                width: parent.width
                Repeater {
                    model: menu.headerRows
                    delegate: MenuRow {
                        width: headerColumn.width
                        row: modelData
                        required property string modelData
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "sideMenuList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: menu.listRows
            delegate: MenuRow {
                row: modelData
                required property string modelData
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // Signing out, apart from the rest.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Metrics.hairline
            visible: logoutRow.visible
            color: Theme.divider
        }
        MenuRow {
            id: logoutRow
            Layout.fillWidth: true
            row: "logout"
            visible: menu.showsLogout
        }
    }
}
