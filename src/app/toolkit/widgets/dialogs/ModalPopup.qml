import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.toolkit

// The base of every modal popup of the module (the dialog frame, the pickers,
// the hero route, the notices): modal over the one ModalScrim of the theme,
// takes the keyboard focus when it opens, and Escape closes it (as a press
// outside does, unless a type narrows closePolicy; Escape always stays).
// Only the newest open one is modal at a time (ModalStack).
//   ModalPopup { contentItem: ... }
Popup {
    id: popup
    modal: true
    dim: true
    focus: true
    // Shown in the window's overlay, which is no control: the language's
    // font is bound here.
    font.family: Theme.fontFamily
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: ModalScrim {}
    // Under a newer popup this one is modeless (see ModalStack) and keeps
    // the same backdrop.
    Overlay.modeless: ModalScrim {}
    onAboutToShow: ModalStack.opened(popup)
    // Modeless while it fades out: a modal one would swallow the first tap
    // after it was closed (on the drawer or page it leaves uncovered) until
    // its exit has run. Not within the press that closed it, though: that
    // press must not reach the popup under it too.
    onAboutToHide: leaveLater.restart()
    Timer {
        id: leaveLater
        interval: 0
        onTriggered: popup.leaveModal()
    }
    function leaveModal() {
        if (popup.opened)
            return
        ModalStack.closed(popup)
        popup.modal = false
    }
    onClosed: ModalStack.closed(popup)
    Component.onDestruction: ModalStack.closed(popup)
    // The toolkit's controls inside (switches, check boxes, plain buttons)
    // take the theme's palette here rather than from the window that hosts
    // the popup, which may be any window (the gallery's, a test's) or none.
    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    Material.foreground: Theme.onSurface
}
