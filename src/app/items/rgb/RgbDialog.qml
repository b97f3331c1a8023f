import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The colour light's dialog, for one light or a group of them. It shows the
// master (`item`) and sends every command to each member, one telegram per
// light in the group's order: the colour on a hue ring (the last colour of a
// drag, 250 ms after it) or on three channel sliders (on release), on/off,
// one colour or the colour programme, the programme's change time, colour
// count and stored colours; then the presence-sensor page (when the building
// has presence sensors) and the key page (when it has keys or inputs). Title
// and rename always concern the master light, also for a group.
//   Component { id: rgbDialog; RgbDialog {} }
//   DialogHost.show(rgbDialog, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "rgbDialog"

    readonly property RgbObject rgb: item as RgbObject
    readonly property bool masterIsRgb: rgb !== null
    readonly property color masterColor: masterIsRgb ? rgb.colorText : Theme.off
    readonly property int masterSt: masterIsRgb ? rgb.st : 0
    readonly property int colorCount: masterIsRgb ? rgb.numberOfColors : 0
    readonly property bool hasSensors: item !== null && LightCommands.sensors(item).length > 0
    readonly property bool hasKeys: item !== null && LightCommands.keys(item, true).length > 0
    // 0: the hue ring, 1: the channel sliders.
    property int pickerMode: 0

    function switchOver() {
        ColourLights.switchAll(d.members, d.masterSt === 0)
    }

    function toggleMode() {
        if (d.colorCount === 0) {
            Snackbars.show(Loc.s.lightWarning, Loc.s.setColorCountFirst)
            return
        }
        ColourLights.toggleMode(d.members)
    }

    Component {
        id: changeTimePicker
        PersianTimePickerDialog {
            hasMilliSecond: true
            onResult: time => ColourLights.setChangeTime(d.members, DialogRules.timeToMilliseconds(time))
        }
    }
    function pickChangeTime() {
        // Opens at zero whatever the change time is.
        DialogHost.show(changeTimePicker, d.contentItem, {time: DialogRules.timeFromMilliseconds(0)})
    }

    Component {
        id: countPicker
        SliderPickerDialog {
            title: Loc.s.selectDanceColorCount
            min: 0
            max: 12
            onResult: n => ColourLights.setCount(d.members, n)
        }
    }
    function pickCount() {
        DialogHost.show(countPicker, d.contentItem, {value: d.colorCount})
    }

    Component {
        id: slotPicker
        ColorPickerDialog {
            property int slot
            onResult: color => ColourLights.setSlot(d.members, d.item, slot, color)
        }
    }
    function pickSlot(index) {
        DialogHost.show(slotPicker, d.contentItem,
                        {slot: index, color: d.rgb.slotTexts[index]})
    }

    Component {
        id: sensorColorPicker
        ColorPickerDialog {
            property bool presence
            onResult: color => ColourLights.setColourSensorColor(d.members, presence, color)
        }
    }
    function pickSensorColor(presence) {
        const sen = d.rgb.link
        DialogHost.show(sensorColorPicker, d.contentItem,
                        {presence: presence, color: presence ? sen.onColor : sen.offColor})
    }

    // The dialog asks every light for its whole state, each with its own id
    // (nothing while a scene is recorded); a group's title is its master's.
    Component.onCompleted: {
        d.group = null
        for (var i = 0; i < d.members.length; ++i)
            d.members[i].fullStateRequest()
    }

    RingSettle { id: settle }

    content: Item {
        objectName: "rgbColourArea"

        Loader {
            id: ringView
            objectName: "rgbRingView"
            anchors.fill: parent
            active: d.pickerMode === 0
            sourceComponent: Item {
                readonly property real side: Math.max(60, Math.min(width - 50, height - 70, Math.min(width, height) - 50))
                CircleColorPicker {
                    objectName: "rgbRing"
                    anchors.centerIn: parent
                    size: Qt.size(parent.side, parent.side)
                    strokeWidth: Metrics.trackThin
                    thumbSize: Metrics.thumb
                    initialColor: d.masterColor
                    onChanged: function(value) { settle.pick(d.members, value) }
                }
            }
        }

        Loader {
            objectName: "rgbSliderView"
            anchors.fill: parent
            active: d.pickerMode === 1
            sourceComponent: ColumnLayout {
                // Channels read left to right in every language.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                spacing: Metrics.spacing

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: Metrics.barHeight
                    Rectangle {
                        objectName: "rgbPreview"
                        anchors.centerIn: parent
                        width: Math.min(parent.width, parent.height)
                        height: width
                        radius: width / 2
                        color: d.masterColor
                        border.width: Metrics.hairline
                        border.color: Theme.divider
                    }
                }
                Repeater {
                    model: [
                        {key: "red", which: ControlRules.red},
                        {key: "green", which: ControlRules.green},
                        {key: "blue", which: ControlRules.blue}
                    ]
                    Slider {
                        id: slider
                        required property var modelData
                        readonly property color tint: ControlRules.channelColor(slider.modelData.which)
                        readonly property int reported: ControlRules.channel(d.masterColor, slider.modelData.which)

                        objectName: "rgbChannel_" + slider.modelData.key
                        Layout.fillWidth: true
                        Layout.leftMargin: Metrics.padding
                        Layout.rightMargin: Metrics.padding
                        from: 0
                        to: 255
                        stepSize: 1
                        // Follows the master on every refresh, except while held.
                        value: reported
                        onReportedChanged: if (!pressed) value = reported
                        onPressedChanged: {
                            if (pressed)
                                return
                            ColourLights.sendColor(d.members,
                                ControlRules.withChannel(d.masterColor, slider.modelData.which, slider.value))
                        }

                        background: Rectangle {
                            x: slider.leftPadding
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            width: slider.availableWidth
                            height: Metrics.trackThin
                            radius: height / 2
                            color: Theme.textColor36
                            Rectangle {
                                width: slider.visualPosition * parent.width
                                height: parent.height
                                radius: height / 2
                                color: slider.tint
                            }
                        }
                        handle: Rectangle {
                            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                            y: slider.topPadding + slider.availableHeight / 2 - height / 2
                            implicitWidth: Metrics.iconBox
                            implicitHeight: Metrics.iconBox
                            radius: width / 2
                            color: slider.tint
                            border.width: Metrics.outlineWide
                            border.color: Theme.knob
                        }
                    }
                }
            }
        }

        ToolButton {
            objectName: "rgbPickerModeButton"
            x: 0
            y: 0
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            Accessible.name: Loc.s.colourPickerMode
            onClicked: d.pickerMode = d.pickerMode === 0 ? 1 : 0
            // Two opposite arrows.
            contentItem: Item {
                Picture {
                    name: "RightArrow"
                    size: Metrics.iconSmall
                    x: (parent.width - width) / 2
                    y: parent.height / 2 - height
                }
                Picture {
                    name: "LeftArrow"
                    size: Metrics.iconSmall
                    x: (parent.width - width) / 2
                    y: parent.height / 2
                }
            }
        }
    }

    property ItemDialogPage statusPage: ItemDialogPage {
        objectName: "rgbStatusPage"
        title: Loc.s.lightStatus

        Row {
            width: parent ? parent.width : 0
            spacing: Metrics.gapCompact
            ItemDialogButton {
                objectName: "rgbOnOffButton"
                width: (parent.width - Metrics.gapCompact) / 2
                icon: Picture { name: d.masterSt !== 0 ? "LampOn" : "LampOff" }
                text: d.masterSt !== 0 ? Loc.s.lightOn : Loc.s.lightOff
                action: function() { d.switchOver() }
            }
            ItemDialogButton {
                objectName: "rgbModeButton"
                width: (parent.width - Metrics.gapCompact) / 2
                icon: Picture { name: d.masterIsRgb && d.rgb.multiColor ? "ColorCircle" : "Circle" }
                text: d.masterIsRgb && d.rgb.multiColor ? Loc.s.multipleColors : Loc.s.singleColor
                action: function() { d.toggleMode() }
            }
        }
        ItemDialogButton {
            objectName: "rgbChangeTimeButton"
            icon: Picture { name: "Clock" }
            text: LightCommands.durationText(d.masterIsRgb ? d.rgb.changeTimeMs : 0)
            action: function() { d.pickChangeTime() }
        }
        ItemDialogButton {
            objectName: "rgbCountButton"
            icon: Picture { name: "ColorWheel" }
            text: Loc.s.numberOfColors + d.colorCount
            action: function() { d.pickCount() }
        }
        Grid {
            objectName: "rgbSlots"
            visible: d.colorCount > 0
            width: parent ? parent.width : 0
            columns: 4
            spacing: Metrics.spacing
            Repeater {
                model: d.masterIsRgb ? d.rgb.shownSlots : 0
                Rectangle {
                    required property int index
                    objectName: "rgbSlot_" + index
                    width: (parent.width - 3 * Metrics.spacing) / 4
                    height: width
                    radius: Metrics.radiusSmall
                    color: d.rgb.slotTexts[index]
                    border.width: Metrics.hairline
                    border.color: Theme.divider
                    MouseArea {
                        anchors.fill: parent
                        onClicked: d.pickSlot(parent.index)
                    }
                }
            }
        }
    }

    property LightSensorPage sensorPage: LightSensorPage {
        item: d.item
        members: d.members

        ItemDialogButton {
            objectName: "rgbAbsenceColorButton"
            action: function() { d.pickSensorColor(false) }
            child: SensorColorRow { picture: "MotionOff"; swatch: d.masterIsRgb ? d.rgb.link.offColor : Theme.off }
        }
        ItemDialogButton {
            objectName: "rgbPresenceColorButton"
            action: function() { d.pickSensorColor(true) }
            child: SensorColorRow { picture: "MotionOn"; swatch: d.masterIsRgb ? d.rgb.link.onColor : Theme.off }
        }
    }

    property LightKeyPage keyPage: LightKeyPage {
        item: d.item
        members: d.members
        withInputs: true
    }

    pages: d.hasSensors ? (d.hasKeys ? [statusPage, sensorPage, keyPage] : [statusPage, sensorPage])
                        : (d.hasKeys ? [statusPage, keyPage] : [statusPage])

    // A swatch of the link's colour with its picture at the end.
    component SensorColorRow: RowLayout {
        property string picture
        property color swatch
        spacing: Metrics.spacing
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Metrics.swatch
            radius: Metrics.radiusSmall
            color: parent.swatch
            border.width: Metrics.hairline
            border.color: Theme.divider
        }
        Picture {
            Layout.preferredWidth: Metrics.iconButton
            Layout.preferredHeight: Metrics.iconButton
            name: parent.picture
        }
    }
}
