import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.items
// The stair light's dialog: the stairs (a tap switches them), the level or
// colour sliders by type, presence control, effect, timings and the levels for
// presence and absence; the settings button opens the installation data.
// Everything is sent to the board and shown when it reports back.
//   Component { id: stairDialog; StairDialog {} }
//   DialogHost.show(stairDialog, anItem, {item: itemObject})
ItemDialog {
    id: d
    objectName: "stairDialog"

    // A group's master may be of another kind: then nothing of its state shows.
    readonly property StairObject stair: item as StairObject
    readonly property stairState s: stair !== null ? stair.state : noState
    property stairState noState
    readonly property string type: item !== null ? LedStrips.typeOf(item) : ""

    HelpDialog {
        id: helpList
        tag: "pixel"
    }
    Component {
        id: configDialog
        StairConfigDialog {}
    }

    actions: [
        ToolButton {
            objectName: "stairConfigButton"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Settings"; size: Metrics.iconBox }
            HoverTip { text: Loc.s.stairEdit }
            onClicked: DialogHost.show(configDialog, d.contentItem, {item: d.item})
        },
        ToolButton {
            objectName: "stairHelpButton"
            width: Metrics.dialogButton
            height: Metrics.dialogButton
            contentItem: Picture { name: "Question"; size: Metrics.iconBox }
            HoverTip { text: Loc.s.help }
            onClicked: HelpPages.showHelp("pixel", function(entries) {
                helpList.entries = entries
                helpList.open()
            })
        }
    ]

    content: Item {
        StairView {
            objectName: "stairDialogPicture"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height, Metrics.dialogPictureSmall)
            height: width
            item: d.item
            TapArea {
                onTapped: LedStrips.switchOver(d.item)
            }
        }
    }

    property ItemDialogPage controlPage: ItemDialogPage {
        objectName: "stairControlPage"
        title: d.item !== null ? d.item.name : ""

        Label {
            objectName: "stairLevelLabel"
            visible: stairLevel.visible
            width: parent ? parent.width : 0
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
            text: Loc.s.stairBrightness.arg(Math.round(stairLevel.value))
        }
        Slider {
            id: stairLevel
            objectName: "stairLevel"
            visible: d.type === "dim" || d.type === "single"
            width: parent ? parent.width : 0
            // A level reads left to right whatever the language.
            LayoutMirroring.enabled: false
            from: 0
            to: 100
            stepSize: 1
            readonly property int reported: d.stair !== null ? Math.min(d.s.br, 100) : 0
            value: reported
            onReportedChanged: if (!pressed) value = reported
            onPressedChanged: if (!pressed) LedStrips.sendLevel(d.item, value)
        }
        Repeater {
            model: d.type === "rgb" ? [ControlRules.red, ControlRules.green, ControlRules.blue] : []
            Slider {
                required property int modelData
                required property int index
                objectName: "stairChannel_" + index
                // Each channel's slider in its own colour: three bare sliders read alike.
                Material.accent: ControlRules.channelColor(modelData)
                width: parent ? parent.width : 0
                LayoutMirroring.enabled: false
                from: 0
                to: 255
                stepSize: 1
                readonly property color current: d.stair !== null ? d.s.colorText : Theme.off
                readonly property int reported: ControlRules.channel(current, modelData)
                value: reported
                onReportedChanged: if (!pressed) value = reported
                onPressedChanged: if (!pressed)
                                      LedStrips.sendColor(d.item, ControlRules.withChannel(current, modelData, value))
            }
        }
        LedSettings {
            item: d.stair
            anchorItem: d.contentItem
            direct: true
            levels: d.type === "relay" ? "" : (d.type === "rgb" ? "color" : "brightness")
        }
    }

    pages: [controlPage]
}
