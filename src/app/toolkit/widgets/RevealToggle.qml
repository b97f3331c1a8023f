import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The eye beside a masked secret (a password, a PIN): a press shows the
// secret in clear, another hides it again. Off whenever the holder is made,
// so a secret is never shown until asked for. It takes no keyboard focus:
// the field or pad it serves keeps the keys.
//   RevealToggle { id: reveal }   TextField { echoMode: reveal.checked ? TextInput.Normal : TextInput.Password }
ToolButton {
    id: toggle
    objectName: "revealToggle"
    checkable: true
    checked: false
    focusPolicy: Qt.NoFocus
    implicitWidth: Metrics.iconBox + Metrics.padding
    implicitHeight: Metrics.iconBox + Metrics.padding
    contentItem: Picture {
        name: toggle.checked ? "Invisible" : "Eye"
        size: Metrics.iconBox
        color: Theme.textColor
    }
    HoverTip { text: toggle.checked ? Loc.s.hideSecret : Loc.s.showSecret }
}
