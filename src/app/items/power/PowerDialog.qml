import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The voltage manager's dialog (opened from the building's main menu; the
// kind has no tile): the line voltage, the high and low limits on two number
// wheels, both sources with the one in use marked. It asks the board for its
// readings at opening and every 3 seconds while open (never while a scene is
// recorded: a question to the board is no scene step). The confirm button
// shows once a wheel was touched and sends only the touched limits; reports
// move the wheels that are not being changed.
//   Component { id: powerDialog; PowerDialog {} }
//   DialogHost.show(powerDialog, anItem, {item: powerObject})
BaseDialogStructure {
    id: d
    property PowerObject item
    // What the dialog host gives every kind's dialog; this kind has no group dialog.
    property var group: null
    property var members: item ? [item] : []
    readonly property powerState s: item !== null ? item.state : noState
    property powerState noState
    property int high: MeterRules.highFirst
    property int low: MeterRules.lowFirst
    property int highPicked: 0
    property int lowPicked: 0
    property bool highChanged: false
    property bool lowChanged: false
    readonly property int highShown: MeterRules.pickerValue(highChanged, highPicked, high)
    readonly property int lowShown: MeterRules.pickerValue(lowChanged, lowPicked, low)

    function takeLimits() {
        if (d.item === null)
            return
        d.high = MeterRules.takeHigh(d.s.high, d.high)
        d.low = MeterRules.takeLow(d.s.low, d.low)
        if (!d.highChanged)
            d.place(highWheel, d.high)
        if (!d.lowChanged)
            d.place(lowWheel, d.low)
    }
    function place(wheel, v) {
        var i = wheel.indexOf(v)
        wheel.positionViewAtIndex(i, Tumbler.Center)
        wheel.currentIndex = i
    }
    function confirm() {
        MeterRules.powerLimits(d.item, d.highChanged, d.highShown, d.lowChanged, d.lowShown)
        d.highChanged = false
        d.lowChanged = false
    }
    function sourceColour(inUse) { return inUse ? Theme.success : Theme.textColor }

    objectName: "powerDialog"
    title: Loc.s.powerManagerTitle
    sizeRow: DialogSizes.Power

    Component.onCompleted: takeLimits()
    // Once more after the wheels' first layout, which places them anew.
    Timer {
        interval: 0
        running: true
        onTriggered: d.takeLimits()
    }

    MeterPoll {
        id: poll
        objectName: "powerPoll"
        item: d.item
        voltage: true
        running: d.visible
    }
    Connections {
        target: d.item
        function onUpdated() { d.takeLimits() }
    }

    leftBar: [
        ToolButton {
            objectName: "powerConfirm"
            visible: d.highChanged || d.lowChanged
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Checked"; size: Metrics.iconBox; color: Theme.success }
            onClicked: d.confirm()
        }
    ]

    component Wheel: PickerWheel {
        id: w
        property bool touched: false
        signal touchedNow()
        Layout.alignment: Qt.AlignHCenter
        delegate: Component {
          Label {
            required property var modelData
            required property int index
            text: modelData
            color: Tumbler.displacement === 0 ? Theme.danger : Theme.textColor
            font.family: Theme.sevenSegmentFamily
            font.bold: Tumbler.displacement === 0
            font.pixelSize: Tumbler.displacement === 0 ? Metrics.fontHeadline : Metrics.fontLarge
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (w.visibleItemCount / 2)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
          }
        }
        onMovingChanged: if (moving) touchedNow()
        // A press, a turn of the mouse wheel or a key counts as a touch.
        onUsed: touchedNow()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.spacing

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Metrics.gapLarge
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Loc.s.powerHighLimit
                    color: Theme.textColor
                    font.family: Theme.fontFamily
                    font.pixelSize: Metrics.fontSmall
                }
                Wheel {
                    id: highWheel
                    objectName: "highWheel"
                    from: MeterRules.highFirst
                    to: MeterRules.highLast
                    value: d.highShown
                    onTouchedNow: d.highChanged = true
                    onMoved: function(v) {
                        if (ready) {
                            d.highPicked = v
                        }
                    }
                }
            }
            Label {
                objectName: "powerLine"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignHCenter
                text: d.item === null ? "0" : String(d.s.line)
                color: Theme.textColor
                font.family: Theme.sevenSegmentFamily
                font.pixelSize: Metrics.fontDisplay
                font.bold: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Metrics.gapLarge
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Loc.s.powerLowLimit
                    color: Theme.textColor
                    font.family: Theme.fontFamily
                    font.pixelSize: Metrics.fontSmall
                }
                Wheel {
                    id: lowWheel
                    objectName: "lowWheel"
                    from: MeterRules.lowFirst
                    to: MeterRules.lowLast
                    value: d.lowShown
                    onTouchedNow: d.lowChanged = true
                    onMoved: function(v) {
                        if (ready) {
                            d.lowPicked = v
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "sourcesCard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1
            radius: Metrics.radius
            color: Theme.surfaceRaised
            RowLayout {
                anchors.fill: parent
                anchors.margins: Metrics.padding
                Repeater {
                    // Backup first, then main, as the board's panel shows them.
                    model: [{label: Loc.s.powerBackupSource, key: "backup", use: 2},
                            {label: Loc.s.powerMainSource, key: "main", use: 1}]
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Label {
                            objectName: "sourceLabel_" + parent.modelData.key
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.modelData.label
                            color: d.sourceColour(d.item !== null && d.s.powerInUse === parent.modelData.use)
                            font.family: Theme.fontFamily
                            font.pixelSize: Metrics.fontBody
                        }
                        Label {
                            objectName: "sourceValue_" + parent.modelData.key
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: MeterRules.realText(d.item === null ? 0 : d.s[parent.modelData.key])
                            color: Theme.textColor
                            font.family: Theme.sevenSegmentFamily
                            font.pixelSize: Metrics.fontHeadline
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
