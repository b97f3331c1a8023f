import QtQuick
import QtQuick.Shapes
import Quorvel.toolkit

// The colour of a colour light on a hue ring, with a swatch inside the ring
// and a lightness slider under it (HSL, saturation 1, opaque).
//   CircleColorPicker { size: Qt.size(s, s); initialColor: light.color
//                       onChanged: (color) => light.send(color) }
// The ring sets the hue (0 at the right, growing towards the bottom, so a
// colour's angle is its hue), the slider the lightness. changed(color) comes
// once for every drag start and drag move on the ring or the slider, never
// when shown or when a drag ends; the picker sends nothing itself. The
// initial colour is read once, when the picker is first shown. The control is
// size.width wide and size.height + 2 * Metrics.colourRingTop high, and reads the same in every
// language (the slider runs dark to light from the left).
Item {
    id: picker
    signal changed(color value)

    property size size: Qt.size(Metrics.padWidth, Metrics.padWidth)
    property real strokeWidth: Metrics.trackThin
    property real thumbSize: Metrics.thumb
    property color initialColor: ControlRules.pickerColor(0, 0.5)

    readonly property real initialHue: ControlRules.hueOf(initialColor)
    readonly property real initialLightness: ControlRules.lightnessOf(initialColor)

    // The picked hue (degrees, 0..360) and lightness (0..1).
    property real hue: 0
    property real lightness: 0.5
    readonly property color currentColor: ControlRules.pickerColor(hue, lightness)

    function setHue(degrees) {
        hue = ControlRules.clampHue(degrees)
        picker.changed(currentColor)
    }
    function setLightness(value) {
        lightness = Math.max(0, Math.min(1, value))
        picker.changed(currentColor)
    }

    // The lightness slider's band: as high as its thumb.
    readonly property real sliderBand: Metrics.colourBand
    readonly property real boxWidth: size.width
    readonly property real boxHeight: size.height
    readonly property size box: Qt.size(boxWidth, boxHeight)
    // The column over the ring: a gap, the swatch's room, a gap, the slider,
    // centred between a top margin and the picker's bottom.
    readonly property real swatchBox: Math.max(0, Math.min(boxWidth, boxHeight) - Metrics.colourRingClearance)
    readonly property real swatchRoom: Math.max(0, boxHeight - Metrics.colourRingClearance)
    readonly property real columnHeight: Metrics.colourSwatchGap + swatchRoom + Metrics.colourBandGap + picker.sliderBand
    readonly property real columnTop: Metrics.colourColumnTop
                                      + (boxHeight + 2 * Metrics.colourRingTop - Metrics.colourColumnTop - columnHeight) / 2

    objectName: "circleColorPicker"
    width: boxWidth
    height: boxHeight + 2 * Metrics.colourRingTop
    implicitWidth: boxWidth
    implicitHeight: boxHeight + 2 * Metrics.colourRingTop
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        hue = ControlRules.clampHue(initialHue)
        lightness = initialLightness
    }

    // ----- The hue ring -----
    Item {
        id: ring
        objectName: "hueRing"
        y: Metrics.colourRingTop
        width: picker.boxWidth
        height: picker.boxHeight
        readonly property real radius: ControlRules.ringRadius(picker.box, picker.strokeWidth)
        readonly property bool dragging: ringArea.pressed

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "transparent"
                fillRule: ShapePath.OddEvenFill
                // The conical gradient turns counter-clockwise on the screen;
                // the hues are laid in reverse so they grow clockwise from the right.
                fillGradient: ConicalGradient {
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    angle: 0
                    GradientStop { position: 0 / 6; color: ControlRules.pickerColor(0, 0.5) }
                    GradientStop { position: 1 / 6; color: ControlRules.pickerColor(300, 0.5) }
                    GradientStop { position: 2 / 6; color: ControlRules.pickerColor(240, 0.5) }
                    GradientStop { position: 3 / 6; color: ControlRules.pickerColor(180, 0.5) }
                    GradientStop { position: 4 / 6; color: ControlRules.pickerColor(120, 0.5) }
                    GradientStop { position: 5 / 6; color: ControlRules.pickerColor(60, 0.5) }
                    GradientStop { position: 6 / 6; color: ControlRules.pickerColor(0, 0.5) }
                }
                PathAngleArc {
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    radiusX: ring.radius + picker.strokeWidth
                    radiusY: ring.radius + picker.strokeWidth
                    startAngle: 0
                    sweepAngle: 360
                }
                PathAngleArc {
                    moveToStart: true
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    radiusX: Math.max(0, ring.radius - picker.strokeWidth)
                    radiusY: Math.max(0, ring.radius - picker.strokeWidth)
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }

        MouseArea {
            id: ringArea
            objectName: "hueRingArea"
            anchors.fill: parent
            preventStealing: true
            onPressed: function(mouse) {
                if (!ControlRules.startsHueDrag(Qt.point(mouse.x, mouse.y), picker.box, picker.hue,
                                                picker.thumbSize)) {
                    mouse.accepted = false
                    return
                }
                picker.setHue(ControlRules.hueAt(Qt.point(mouse.x, mouse.y), picker.box))
            }
            onPositionChanged: function(mouse) {
                picker.setHue(ControlRules.hueAt(Qt.point(mouse.x, mouse.y), picker.box))
            }
        }

        Thumb {
            objectName: "hueThumb"
            readonly property point offset: ControlRules.thumbOffset(picker.hue, picker.box, picker.thumbSize)
            x: offset.x
            y: offset.y
            diameter: picker.thumbSize
            fill: ControlRules.pickerColor(picker.hue, 0.5)
            pressed: ring.dragging
        }
    }

    // ----- The swatch: shows the colour, takes presses and does nothing -----
    Rectangle {
        objectName: "colorSwatch"
        x: (picker.boxWidth - width) / 2
        y: picker.columnTop + Metrics.colourSwatchGap + (picker.swatchRoom - height) / 2
        width: picker.swatchBox
        height: picker.swatchBox
        radius: width / 2
        color: picker.currentColor
        border.width: Metrics.outlineBold
        border.color: ControlRules.swatchBorder(picker.hue, picker.lightness)
        MouseArea {
            anchors.fill: parent
        }
    }

    // ----- The lightness slider: dark at the left, light at the right -----
    Item {
        id: slider
        objectName: "lightnessSlider"
        y: picker.columnTop + Metrics.colourSwatchGap + picker.swatchRoom + Metrics.colourBandGap
        width: picker.boxWidth
        height: picker.sliderBand

        Rectangle {
            objectName: "lightnessTrack"
            x: picker.sliderBand / 3
            y: (picker.sliderBand - Metrics.trackBold) / 2
            width: Math.max(0, slider.width - 2 * picker.sliderBand / 3)
            height: Metrics.trackBold
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: ControlRules.pickerColor(picker.hue, 0) }
                GradientStop { position: 0.4; color: ControlRules.pickerColor(picker.hue, 0.5) }
                GradientStop { position: 1.0; color: ControlRules.pickerColor(picker.hue, 0.9) }
            }
        }

        MouseArea {
            id: sliderArea
            objectName: "lightnessArea"
            anchors.fill: parent
            preventStealing: true
            onPressed: function(mouse) {
                if (!ControlRules.startsLightnessDrag(Qt.point(mouse.x, mouse.y), slider.width,
                                                      picker.lightness)) {
                    mouse.accepted = false
                    return
                }
                picker.setLightness(ControlRules.lightnessAt(mouse.x, slider.width))
            }
            onPositionChanged: function(mouse) {
                picker.setLightness(ControlRules.lightnessAt(mouse.x, slider.width))
            }
        }

        Thumb {
            objectName: "lightnessThumb"
            x: ControlRules.lightnessThumbX(picker.lightness, slider.width)
            y: 0
            diameter: picker.sliderBand
            fill: picker.currentColor
            pressed: sliderArea.pressed
        }
    }

    // A thumb of the ring or the slider: a white disc with a faint shadow and
    // the colour inside; it shrinks a little while held.
    component Thumb: Item {
        id: thumb
        property real diameter: Metrics.thumb
        property color fill
        property bool pressed: false
        width: diameter
        height: diameter
        scale: pressed ? 0.9 : 1.0
        Behavior on scale { NumberAnimation { duration: 50 } }

        Rectangle {
            anchors.centerIn: parent
            width: thumb.diameter + 2 * Metrics.gapSmall
            height: width
            radius: width / 2
            color: Theme.shadow
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.knob
        }
        Rectangle {
            objectName: "thumbFill"
            anchors.centerIn: parent
            width: Math.max(0, thumb.diameter - 2 * Metrics.outlineBold)
            height: width
            radius: width / 2
            color: thumb.fill
        }
    }
}
