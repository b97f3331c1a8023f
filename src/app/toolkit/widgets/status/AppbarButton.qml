import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvel.toolkit

// The rounded button of title bars (the board link badge, the music pages):
// corners of radius 10, at least 10 wide, with the given colour, padding and
// content, and 5 above and 5 below. Without an action it is drawn disabled
// and a press does nothing.
//
//   AppbarButton { action: function() { player.next() }; Picture { name: "Music" } }
Item {
    id: root
    // A function without arguments; null draws the button disabled.
    property var action: null
    // The background; null keeps the default for the button's state.
    property var color: null
    // Inner padding on every side; null keeps the default (8 at the sides,
    // 3 above and below, so a 30 icon makes a face of 36).
    property var padding: null
    // The content (an icon, or an icon with a text).
    default property alias content: box.data
    // Set here rather than inline, so the content exists as soon as the button does.
    Item {
        id: box
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
    readonly property alias button: button
    // What the button is, said while the pointer rests on it, and at a tap
    // when it has no action (a status badge: a tap answers with what it shows
    // rather than with nothing).
    property string tip: ""
    readonly property bool tipShown: tipHolder.ToolTip.toolTip.visible && tipHolder.ToolTip.toolTip.text === root.tip

    HoverHandler {
        id: hover
        enabled: root.tip.length > 0
        onHoveredChanged: {
            if (hovered)
                tipHolder.ToolTip.show(root.tip, 4000)
            else
                tipHolder.ToolTip.hide()
        }
    }
    TapHandler {
        enabled: root.tip.length > 0 && !button.enabled
        onTapped: tipHolder.ToolTip.show(root.tip, 4000)
    }
    Item {
        id: tipHolder
        anchors.fill: parent
        ToolTip.delay: 0
    }

    implicitWidth: Math.max(Metrics.barButtonMin, button.implicitWidth)
    implicitHeight: button.implicitHeight + 2 * Metrics.gapCompact

    // The template: its size is set here, not by a style.
    T.AbstractButton {
        id: button
        objectName: "appbarButton"
        y: Metrics.gapCompact
        width: parent.width
        height: parent.height - 2 * Metrics.gapCompact
        enabled: typeof root.action === "function"
        readonly property bool paddingGiven: typeof root.padding === "number"
        leftPadding: paddingGiven ? root.padding : Metrics.spacing
        rightPadding: paddingGiven ? root.padding : Metrics.spacing
        topPadding: paddingGiven ? root.padding : Metrics.gapThin
        bottomPadding: paddingGiven ? root.padding : Metrics.gapThin
        focusPolicy: Qt.TabFocus
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        onClicked: {
            const act = root.action
            if (typeof act === "function")
                act()
        }

        background: Rectangle {
            objectName: "appbarButtonBackground"
            radius: Metrics.radiusMedium
            color: root.color !== null && root.color !== undefined
                   ? root.color
                   : (button.enabled ? Theme.surfaceRaised : Theme.divider)
            // A press darkens the face a little; the keyboard focus shows a ring.
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.scrim
                opacity: button.pressed ? 0.2 : 0
            }
            border.width: button.visualFocus ? Metrics.outlineWide : 0
            border.color: Theme.accent
        }
        contentItem: box
    }
}
