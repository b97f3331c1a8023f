import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// Whether the client reaches the message brokers: a cloud with a tick while
// at least one broker client is connected, a struck-out cloud otherwise; 30
// in size, padding 5, and a press does nothing. It follows the brokers at
// once and re-checks them every 2 s while it is shown.
AbstractButton {
    id: root
    readonly property bool connected: brokers.connected
    readonly property alias brokers: brokers

    padding: Metrics.gapCompact
    focusPolicy: Qt.NoFocus
    // The picture's own implicit size is that of its sharper source.
    implicitWidth: Metrics.iconMedium + leftPadding + rightPadding
    implicitHeight: Metrics.iconMedium + topPadding + bottomPadding

    BrokerLink { id: brokers }

    contentItem: Picture {
        objectName: "brokerPicture"
        name: root.connected ? "ServerConnected" : "ServerDisconnected"
        size: Metrics.iconMedium
    }
}
