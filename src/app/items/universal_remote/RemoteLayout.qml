import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// One layout of a key pad drawn by its kind: its buttons bound to the key
// positions of the kind (a digit pad always reads left to right, and the arrow
// pad's arrows point where they say in every language). A tap on a
// button calls keyPressed(position, false), a long press keyPressed(position,
// true); with `clickable` false nothing reacts. A button whose position the
// stored layout lacks is drawn inactive.
//   RemoteLayout { type: "Volume"; keys: [{index, tag, hasCode}]; onKeyPressed: ... }
Item {
    id: root
    property string type
    property var keys: []
    property bool clickable: true
    signal keyPressed(int position, bool longPress)

    // The kind's buttons, row by row: {k: key position, text, icon (a toolkit
    // symbol), picture, tint}.
    function shape(t) {
        switch (t) {
        case "Power": return [[{k: 0, picture: "Power", tint: "danger"}]]
        case "Input": return [[{k: 0, picture: "Input"}]]
        case "Mute": return [[{k: 0, icon: "mute"}]]
        case "Volume": return [[{k: 0, text: "+"}], [{k: -1, text: "VOL"}], [{k: 1, text: "-"}]]
        case "Page": return [[{k: 0, icon: "arrowUp"}], [{k: -1, text: "P"}], [{k: 1, icon: "arrowDown"}]]
        case "Navigator": return [[{k: 0, icon: "arrowUp"}],
                                  [{k: 2, icon: "arrowBack"}, {k: 4, text: "OK"}, {k: 3, icon: "arrowForward"}],
                                  [{k: 1, icon: "arrowDown"}]]
        case "Keypad": return [[{k: 1, text: "1"}, {k: 2, text: "2"}, {k: 3, text: "3"}],
                               [{k: 4, text: "4"}, {k: 5, text: "5"}, {k: 6, text: "6"}],
                               [{k: 7, text: "7"}, {k: 8, text: "8"}, {k: 9, text: "9"}],
                               [{k: 0, text: "0"}]]
        case "KeypadFour": return [[{k: 0, text: "1"}, {k: 1, text: "2"}, {k: 2, text: "3"}, {k: 3, text: "4"}]]
        case "Alphabet": return [[{k: 0, text: "A", tint: "danger"}, {k: 1, text: "B", tint: "success"},
                                  {k: 2, text: "C", tint: "warning"}, {k: 3, text: "D", tint: "accent"}]]
        case "OnOff": return [[{k: 0, text: Loc.s.remoteKeyOn}, {k: 1, text: Loc.s.remoteKeyOff}]]
        case "OpenClose": return [[{k: 0, text: Loc.s.remoteKeyOpen}, {k: 1, text: Loc.s.remoteKeyClose}]]
        case "EnableDisable": return [[{k: 0, text: Loc.s.remoteKeyActivate}, {k: 1, text: Loc.s.remoteKeyDeactivate}]]
        case "OpenCloseWithPause": return [[{k: 0, text: Loc.s.remoteKeyOpen}, {k: 1, icon: "pause"},
                                            {k: 2, text: Loc.s.remoteKeyClose}]]
        case "LeftRightWithPause": return [[{k: 0, icon: "arrowBack"}, {k: 1, icon: "pause"},
                                            {k: 2, icon: "arrowForward"}]]
        case "UpDownDoorWithPause": return [[{k: 0, icon: "arrowUp"}, {k: 1, icon: "pause"},
                                             {k: 2, icon: "arrowDown"}]]
        default: return [[{k: 0, picture: "Question"}]]
        }
    }
    function tintColor(tint) {
        return tint === "danger" ? Theme.danger : tint === "success" ? Theme.success
             : tint === "warning" ? Theme.warning : tint === "accent" ? Theme.accent : Theme.flowMenuColor
    }
    // A tinted key carries its text in the accents' ink; a plain one sits on
    // the menu colour, light grey in the light theme, and takes the text colour.
    function inkColor(tint) {
        return tint !== undefined ? Theme.onAccent : Theme.textColor
    }
    readonly property var rows: shape(type)
    // Digits read left to right and arrows are physical directions: these
    // pads are never mirrored (nor are their arrows turned round).
    readonly property bool physical: type === "Keypad" || type === "KeypadFour" || type === "Navigator"
    // A lone key (power, input, mute) is as wide as its cell allows, up to
    // Metrics.remoteKeyMax; the pads of several keys share the room of four
    // across, and their rows a fifth of a row more than they are.
    readonly property real across: rows.length === 1 && rows[0].length === 1 ? 1.1 : 4.2
    readonly property real down: rows.length + 0.2
    readonly property real buttonSize: Math.max(1, Math.min(Metrics.remoteKeyMax, width / across, height / down))

    objectName: "remoteLayout_" + type
    implicitHeight: heightFor(width)

    // The height the layout takes at a width: a list that knows its cells'
    // widths before they are laid out sizes them with it.
    function heightFor(w: real): real { return rows.length * (Math.min(50, w / across) + Metrics.spacing / 2) }

    Rectangle {
        anchors.fill: column
        anchors.margins: -Metrics.spacing / 2
        radius: Metrics.radius
        color: Theme.flowMenuColor
        visible: root.rows.length > 1 || root.rows[0].length > 1
        opacity: 0.35
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: Metrics.spacing / 2
        LayoutMirroring.enabled: root.physical ? false : undefined
        LayoutMirroring.childrenInherit: true

        Repeater {
            model: root.rows
            Row {
                required property var modelData
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                spacing: Metrics.spacing / 2
                Repeater {
                    model: parent.modelData
                    delegate: AbstractButton {
                        id: key
                        required property var modelData
                        readonly property bool bound: modelData.k >= 0 && modelData.k < root.keys.length
                        readonly property bool wide: modelData.text !== undefined && modelData.text.length > 2
                        objectName: "remoteKey_" + root.type + "_" + modelData.k
                        width: wide ? root.buttonSize * 2 : root.buttonSize
                        height: root.buttonSize
                        enabled: root.clickable && bound
                        onClicked: root.keyPressed(modelData.k, false)
                        onPressAndHold: root.keyPressed(modelData.k, true)
                        background: Rectangle {
                            visible: key.modelData.k >= 0
                            radius: key.wide ? Metrics.radiusSmall : height / 2
                            color: root.tintColor(key.modelData.tint)
                            opacity: key.pressed ? 0.6 : (key.bound && root.keys[key.modelData.k].hasCode ? 1 : 0.55)
                        }
                        // What a key shows stays inside it however narrow the cell.
                        readonly property real symbolSize: Math.min(Metrics.iconBox, height * 0.7)
                        contentItem: Item {
                            Label {
                                objectName: "remoteKeyText"
                                anchors.fill: parent
                                visible: key.modelData.text !== undefined
                                text: key.modelData.text || ""
                                font.pixelSize: Metrics.fontBody
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Metrics.fontFitAnySize
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: root.inkColor(key.modelData.tint)
                            }
                            ToolkitIcon {
                                anchors.centerIn: parent
                                visible: key.modelData.icon !== undefined
                                name: key.modelData.icon || ""
                                size: key.symbolSize
                                color: root.inkColor(key.modelData.tint)
                            }
                            Picture {
                                objectName: "remoteKeyPicture"
                                anchors.centerIn: parent
                                visible: key.modelData.picture !== undefined
                                name: key.modelData.picture || ""
                                size: key.symbolSize
                                color: root.inkColor(key.modelData.tint)
                            }
                        }
                    }
                }
            }
        }
    }
}
