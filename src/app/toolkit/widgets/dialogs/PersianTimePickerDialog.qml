import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A duration as day, hour, minute, second and millisecond wheels.
//   var t = DialogRules.timeFromMilliseconds(stored)    // a fresh object per opening
//   Component {
//       id: timePicker
//       PersianTimePickerDialog { hasDay: false; onResult: t => { var ms = DialogRules.timeToMilliseconds(t) ... } }
//   }
//   DialogHost.show(timePicker, anItem, {time: t})
// Each wheel writes its part into the given `time` object at once ({day, h, m,
// s, ms}); its `milliseconds` total is left alone. Each wheel runs from 0 to
// the matching part of maxTime (its full range when that part is 0); the
// millisecond wheel steps by 20. With maxMilliseconds (0: none) the whole
// duration is bounded too: a wheel offers only what fits beside the wheels
// before it (a socket that keeps at most 4:00 offers no seconds at 4
// minutes), and "Ok" never hands back more. From the left the wheels are
// always day, hour, minute, second, millisecond. "Ok" closes, then result(time).
BaseDialogStructure {
    id: d
    property bool hasMilliSecond: false
    property bool hasMinutes: true
    property bool hasHour: true
    property bool hasSecond: true
    property bool hasDay: false
    property var time: ({day: 0, h: 0, m: 0, s: 0, ms: 0, milliseconds: 0})
    property var maxTime: ({day: 30, h: 23, m: 59, s: 59, ms: 980})
    property real maxMilliseconds: 0
    signal result(var time)
    // The wheels turn a copy, so that closing without "Ok" (Escape, the
    // close button) leaves the caller's time as it was; "Ok" writes the
    // copy's parts into the very object handed in.
    property var chosen: Object.assign({}, time)
    // Bumped by every turn: `time` is a plain object the wheels cannot watch.
    property int turns: 0
    readonly property var units: ({day: 86400000, h: 3600000, m: 60000, s: 1000, ms: 1})

    // The top of a wheel: its own bound, lowered to what the total leaves
    // beside the larger parts chosen.
    function wheelTop(p, turns) {
        var top = DialogRules.wheelMax(p.part, d.maxTime[p.key] || 0)
        if (d.maxMilliseconds <= 0)
            return top
        var used = 0
        for (var i = 0; i < d.shownParts.length; ++i) {
            var q = d.shownParts[i]
            if (d.units[q.key] > d.units[p.key])
                used += (d.chosen[q.key] || 0) * d.units[q.key]
        }
        var room = Math.floor((d.maxMilliseconds - used) / d.units[p.key])
        var step = DialogRules.wheelStep(p.part)
        return Math.max(0, Math.min(top, Math.floor(room / step) * step))
    }
    // The parts chosen, each lowered to its wheel's top, largest first.
    function fitTime() {
        for (var i = 0; i < d.shownParts.length; ++i) {
            var p = d.shownParts[i]
            d.chosen[p.key] = Math.min(d.chosen[p.key] || 0, wheelTop(p, d.turns))
        }
    }

    // Physical order from the left; part numbers as DialogRules takes them.
    readonly property var parts: [
        {key: "day", part: 4, label: Loc.s.timeLabelDay, shown: hasDay},
        {key: "h", part: 3, label: Loc.s.timeLabelHour, shown: hasHour},
        {key: "m", part: 2, label: Loc.s.timeLabelMinute, shown: hasMinutes},
        {key: "s", part: 1, label: Loc.s.timeLabelSecond, shown: hasSecond},
        {key: "ms", part: 0, label: Loc.s.timeLabelMillisecond, shown: hasMilliSecond}
    ]
    readonly property var shownParts: parts.filter(function(p) { return p.shown })

    objectName: "timePickerDialog"
    title: Loc.s.selectTime
    portraitSize: DialogRules.timePickerSize(windowSize)
    landscapeSize: DialogRules.timePickerSize(windowSize)

    leftBar: [
        Row {
            spacing: 0
            DialogStyledButton {
                objectName: "timePickerOk"
                text: Loc.s.ok
                buttonStyle: Theme.accentButtonStyle
                onClicked: {
                    if (d.maxMilliseconds > 0)
                        d.fitTime()
                    for (var i = 0; i < d.shownParts.length; ++i)
                        d.time[d.shownParts[i].key] = d.chosen[d.shownParts[i].key] || 0
                    d.close()
                    d.result(d.time)
                }
            }
            Item { width: Metrics.gap; height: 1 }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapNarrow
        // The same physical order in every language.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Metrics.buttonSmall
            radius: Metrics.radius
            color: Theme.dialogBackground
            Row {
                anchors.fill: parent
                Repeater {
                    model: d.shownParts
                    Label {
                        objectName: "timeLabel_" + modelData.key
                        width: parent.width / Math.max(1, d.shownParts.length)
                        height: parent.height
                        text: modelData.label
                        color: Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Metrics.fontFitFloor
                    }
                }
            }
        }
        Row {
            id: wheels
            Layout.fillWidth: true
            Layout.fillHeight: true
            Repeater {
                model: d.shownParts
                Item {
                    width: wheels.width / Math.max(1, d.shownParts.length)
                    height: wheels.height
                    PickerWheel {
                        objectName: "timeWheel_" + modelData.key
                        anchors.centerIn: parent
                        width: Math.min(Metrics.fieldWidth, parent.width)
                        height: Math.min(Metrics.wheelMaxHeight, parent.height)
                        from: 0
                        step: DialogRules.wheelStep(modelData.part)
                        to: d.wheelTop(modelData, d.turns)
                        value: DialogRules.wheelValue(modelData.part, d.chosen[modelData.key] || 0,
                                                      d.maxTime[modelData.key] || 0)
                        onMoved: function(v) {
                            d.chosen[modelData.key] = v
                            ++d.turns
                        }
                    }
                }
            }
        }
    }
}
