import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import QtQuick.Templates as T
import Quorvel.building

// BuildingPage: one open building. Its regions as tiles (a grid for the
// selected floor, or in landscape the floor plan with the tiles placed on
// it), an app bar with the building's name and controls, and the
// quick-access bar. Opening the page asks the main board for its network,
// every item state and, 5 s later, the scene list; closing it within those
// 5 s asks nothing more. The template Page: the style's adds only sizes
// from the content, and the page is always sized by its view.
T.Page {
    id: page
    objectName: "BuildingPage"
    readonly property string route: "/building"

    readonly property bool landscape: width > height
    // Set once the first plan picture has resolved; never reset. The model
    // reads the plan's size from its file when the building opens.
    readonly property bool floorPlanLoaded: bp.opened
    readonly property size floorPlanSize: bp.planSize
    readonly property alias pageModel: bp
    // The region dialog open now (null when none): opened through the dialog
    // host, so that it closes with the page like every dialog over it.
    property RegionDialog regionDialog: null

    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    BuildingPageModel {
        id: bp
        objectName: "buildingPageModel"
    }
    // The content is made once, after the building was opened and the plan
    // resolved (a synchronous read), not once per step of the opening; the
    // bars just before it, so that it is laid out beside them only once.
    property bool contentReady: false
    property bool barsReady: false
    Component.onCompleted: {
        bp.open()
        barsReady = true
        contentReady = true
    }
    Component.onDestruction: bp.close()

    background: Rectangle { color: Theme.buildingBackground }

    // ----- App bar -----
    // Its picture on a round highlight while hovered or pressed, and a
    // tooltip: a plain button, without the style's ripple, icon label and
    // sizing, since the bar holds many and the page opens often. The tooltip
    // is made when the pointer first rests on the button.
    component BarButton: T.AbstractButton {
        id: barButton
        property string picture
        property color tint: Theme.textColor
        property string tip
        // The picture, centred (the refresh turns it).
        readonly property alias face: face
        implicitWidth: Metrics.touchButton
        implicitHeight: Metrics.touchButton
        hoverEnabled: true
        // A plain child rather than the background: a control's background
        // is made apart, after it, which costs each button of the bar.
        Rectangle {
            width: Metrics.touchButton
            height: Metrics.touchButton
            radius: Metrics.touchButton / 2
            color: Theme.onSurface
            opacity: barButton.pressed ? 0.18 : barButton.hovered || barButton.visualFocus ? 0.08 : 0
        }
        Picture {
            id: face
            x: (Metrics.touchButton - Metrics.iconNav) / 2
            y: (Metrics.touchButton - Metrics.iconNav) / 2
            size: Metrics.iconNav
            name: barButton.picture
            color: barButton.tint
        }
        onHoveredChanged: {
            if (hovered && tip.length > 0) {
                ToolTip.delay = 600
                ToolTip.show(tip)
            } else if (!hovered) {
                ToolTip.hide()
            }
        }
    }
    // A part of the bar that only some modes show, made only then.
    component BarPart: Loader {
        visible: active
    }
    // The quick-access bar, the shell's (its buttons open other pages'
    // dialogs), made from the file it hands down.
    component QuickAccessBar: Loader {
        property string name
        property bool vertical: false
        visible: active
        onActiveChanged: load()
        Component.onCompleted: load()
        function load() {
            if (active && !item && BuildingPageParts.quickAccessBar.length > 0)
                setSource(BuildingPageParts.quickAccessBar,
                          {objectName: name, vertical: vertical,
                           buildingId: Qt.binding(() => bp.buildingId),
                           scenarioMode: Qt.binding(() => bp.scenarioMode)})
        }
    }

    header: Rectangle {
        objectName: "appBar"
        height: Metrics.barHeight
        // Nothing of the bar draws outside it: clipped, a tap on the page
        // below is not tested against each of its buttons and pictures.
        clip: true
        color: bp.isTP ? (bp.tpSynced ? Theme.accent : Theme.danger) : Theme.appBarColor

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Metrics.gapNarrow
            spacing: Metrics.gapTiny

            // Leading: save the recorded scene, or back / sign out.
            BarPart {
                active: bp.scenarioMode
                sourceComponent: BarButton {
                    objectName: "doneButton"
                    // Waits for the board's answer to the save before another.
                    enabled: !sceneMode.saving
                    picture: "Checked"
                    tip: Loc.s.sceneSave
                    onClicked: page.askSceneName()
                }
            }
            BarButton {
                objectName: "backButton"
                visible: !bp.scenarioMode
                picture: bp.isGuest ? "Logout" : (Loc.isRtl ? "RightArrow" : "LeftArrow")
                tip: bp.isGuest ? Loc.s.sideMenuLogout : Loc.s.back
                onClicked: bp.back()
            }
            // Template labels: the style's adds only colours, and these set theirs.
            BarPart {
                active: bp.scenarioMode && sceneMode.saving
                sourceComponent: BusyIndicator {
                    objectName: "sceneSaving"
                    implicitWidth: Metrics.iconMedium
                    implicitHeight: Metrics.iconMedium
                    running: true
                }
            }
            T.Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: bp.title
                color: Theme.textColor
                font.pixelSize: Metrics.fontTitle
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            // While a scene is recorded the bar says so, and how it ends.
            T.Label {
                objectName: "sceneRecordingHint"
                visible: bp.scenarioMode
                Layout.maximumWidth: Metrics.labelMaxWidth
                text: Loc.s.sceneRecordingHint
                color: Theme.textColor
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Metrics.fontSmall
            }
            // Support conversation (badge while a ticket waits).
            BarButton {
                objectName: "supportButton"
                picture: "Message"
                tip: Loc.s.contactSupport
                onClicked: {
                    // The support conversation opens over the page.
                    const conversation = BuildingPageParts.supportPage(bp.buildingId)
                    if (conversation.length > 0 && page.StackView.view)
                        page.StackView.view.push(conversation)
                }
                Rectangle {
                    visible: bp.hasTicketBadge
                    width: Metrics.dot; height: Metrics.dot; radius: Metrics.dot / 2
                    color: Theme.danger
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: Metrics.spacing
                }
            }
            BarButton {
                id: floorButton
                objectName: "floorButton"
                visible: bp.showFloorPicker
                picture: "StairsOff"
                tip: Loc.s.selectFloor
                onClicked: page.pickFloor(floorButton)
            }
            T.Label {
                objectName: "appBarFloorName"
                visible: page.landscape && bp.multipleFloors
                Layout.maximumWidth: Metrics.labelMaxWidth
                text: bp.floorName
                color: Theme.textColor
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Metrics.fontFitFloor
                font.pixelSize: Metrics.fontBody
            }
            BarButton {
                objectName: "helpButton"
                picture: "Question"
                tip: Loc.s.help
                onClicked: HelpPages.showHelp("general", function(entries) {
                    DialogHost.show(helpDialog, page, {tag: "general", entries: entries})
                })
            }
            BarButton {
                id: refreshButton
                objectName: "refreshButton"
                visible: !bp.scenarioMode
                picture: "Reload"
                tip: Loc.s.refresh
                onClicked: {
                    spin.restart()
                    bp.refresh()
                }
                RotationAnimator {
                    id: spin
                    target: refreshButton.face
                    from: 0; to: 360
                    duration: 1500
                }
            }
            // The main board's link, or an empty box without a main board.
            Item {
                objectName: "connectionStatus"
                visible: !bp.scenarioMode
                implicitWidth: bp.hasMainBoard ? boardLink.implicitWidth : Metrics.iconMedium
                implicitHeight: Metrics.iconMedium
                ConnectionStatus {
                    id: boardLink
                    objectName: "mainBoardLink"
                    anchors.centerIn: parent
                    visible: bp.hasMainBoard
                    buildingId: bp.buildingId
                }
            }
            BarPart {
                active: bp.scenarioMode
                sourceComponent: BarButton {
                    objectName: "closeRecordingButton"
                    picture: "Cancel"
                    tip: Loc.s.leaveRecording
                    onClicked: bp.leaveRecording()
                }
            }
            BarPart {
                active: page.landscape && bp.showEmployeeTime
                sourceComponent: Button {
                    objectName: "employeeTimeButton"
                    text: bp.employeeTimeText
                    flat: true
                }
            }
            Item { implicitWidth: Metrics.gapLarge; implicitHeight: 1 }
        }
    }

    // ----- Region content: one region's frame, or the grid of tiles -----
    Component {
        id: innerContent
        Item {
            // A building with a single region of tiles shows that region.
            Column {
                anchors.fill: parent
                visible: bp.singleRegionId >= 0
                StatusRow { visible: bp.showStatusRow }
                RegionDialogFrame {
                    width: parent.width - 2 * Metrics.gap
                    x: Metrics.gap
                    height: parent.height - y - Metrics.gap
                    buildingId: bp.buildingId
                    regionId: bp.singleRegionId
                }
            }
            Flickable {
                objectName: "regionScroll"
                anchors.fill: parent
                visible: bp.singleRegionId < 0
                contentHeight: column.height
                clip: true
                Column {
                    id: column
                    width: parent.width
                    Item {
                        width: parent.width
                        height: modem.visible ? modem.height + Metrics.gap : 0
                        Button {
                            id: modem
                            objectName: "modemButton"
                            visible: bp.showModemButton
                            anchors.right: parent.right
                            anchors.rightMargin: Metrics.gap
                            y: Metrics.gap
                            text: Loc.s.connectToModem
                            Material.background: Theme.danger
                            onClicked: DialogHost.showType("ManualConnectionDialog", modem,
                                                           {buildingId: bp.buildingId, boardId: bp.mainBoardId,
                                                            ssid: "", password: ""})
                        }
                    }
                    StatusRow { visible: bp.showStatusRow }
                    RowLayout {
                        visible: !page.landscape && bp.multipleFloors
                        width: parent.width
                        height: visible ? Metrics.buttonHeight : 0
                        Label {
                            objectName: "floorRowName"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: bp.floorName
                            color: Theme.textColor
                            font.pixelSize: Metrics.fontLarge
                        }
                        Button {
                            visible: bp.showEmployeeTimeInFloorRow
                            text: bp.employeeTimeText
                            flat: true
                        }
                    }
                    // 2 columns upright, 5 lying; cells about 50 px taller than wide.
                    Grid {
                        id: grid
                        objectName: "regionGrid"
                        readonly property int cols: page.landscape ? 5 : 2
                        readonly property real c: page.width / cols
                        readonly property real cellWidth: (column.width - 2 * Metrics.gapLarge - (cols - 1) * Metrics.gap) / cols
                        x: Metrics.gapLarge
                        topPadding: Metrics.gapLarge
                        bottomPadding: Metrics.gapLarge
                        columns: cols
                        spacing: Metrics.gap
                        Repeater {
                            model: bp.regions
                            RegionView {
                                id: gridTile
                                width: grid.cellWidth
                                height: grid.cellWidth * (grid.c + Metrics.regionNameRoom) / grid.c
                                pageModel: bp
                                showTitle: true
                                onOpened: (r) => page.openRegion(r, gridTile)
                            }
                        }
                    }
                }
            }
        }
    }

    component StatusRow: RowLayout {
        objectName: "statusRow"
        width: parent ? parent.width - 2 * Metrics.gapCompact : 0
        x: Metrics.gapCompact
        height: visible ? Metrics.touchButton : 0
        Label {
            text: Loc.s.buildingStatus
            color: Theme.textColor
            Layout.topMargin: Metrics.gapCompact
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            Layout.topMargin: Metrics.gapCompact
            radius: Metrics.radiusSmall
            color: Theme.tone(bp.statusTone)
            implicitWidth: statusLabel.implicitWidth + 2 * Metrics.gap
            implicitHeight: Metrics.buttonSmall
            Label {
                id: statusLabel
                anchors.centerIn: parent
                text: bp.statusText
                color: Theme.onToneOf(bp.statusTone)
            }
        }
    }

    // ----- Floor plan (landscape) -----
    Component {
        id: mapContent
        // Sized from the start: sized by the loader only once made, every
        // tile would be placed twice.
        Item {
            id: area
            objectName: "floorPlanArea"
            width: planLoader.width
            height: planLoader.height
            readonly property rect drawn: bp.drawnPlan(width, height, page.floorPlanSize.width,
                                                          page.floorPlanSize.height)
            Image {
                id: plan
                objectName: "floorPlan"
                // Only drawn: a tap on a tile is not tested against it.
                enabled: false
                // A plan that cannot be decoded shows as a floor without a plan.
                property bool failed: false
                readonly property string file: bp.planSource
                onFileChanged: failed = false
                x: area.drawn.x
                y: area.drawn.y
                width: area.drawn.width
                height: area.drawn.height
                readonly property bool hasPlan: file.length > 0 && !failed
                // Drawn as an outline when it is one: a full-size bitmap of a
                // picture that is mostly transparent cost the opening its
                // rendering, a screenful of blending and a few megabytes.
                readonly property var noPlanOutline: hasPlan ? ({}) : Pictures.outline("NoPlan")
                readonly property bool outlined: !hasPlan && noPlanOutline.path !== undefined
                // Decoded (or drawn) at the size shown, so that no frame scales it.
                sourceSize: Qt.size(Math.max(1, Math.round(width)), Math.max(1, Math.round(height)))
                source: width < 1 || height < 1 || outlined ? ""
                        : hasPlan ? file : Pictures.icon("NoPlan", Theme.textColor36)
                fillMode: Image.Stretch
                onStatusChanged: if (status === Image.Error && file.length > 0) failed = true
            }
            // The NoPlan picture stretched over the plan's place, as the
            // bitmap was.
            Loader {
                active: plan.outlined
                enabled: false
                x: plan.x
                y: plan.y
                sourceComponent: Shape {
                    objectName: "noPlanOutline"
                    // The view box, scaled onto the plan's place.
                    width: plan.noPlanOutline.width
                    height: plan.noPlanOutline.height
                    antialiasing: true
                    transform: Scale {
                        xScale: plan.width / plan.noPlanOutline.width
                        yScale: plan.height / plan.noPlanOutline.height
                    }
                    ShapePath {
                        fillColor: Theme.textColor36
                        fillRule: ShapePath.WindingFill
                        strokeWidth: -1
                        strokeColor: "transparent"
                        PathSvg { path: plan.noPlanOutline.path }
                    }
                }
            }
            Repeater {
                model: bp.planRegions
                RegionView {
                    id: planTile
                    required property real regionX
                    required property real regionY
                    required property bool unplaced
                    readonly property rect place: bp.placeRegion(regionX, regionY, area.width,
                                                                   area.height, page.floorPlanSize.width,
                                                                   page.floorPlanSize.height)
                    objectName: "planRegion_" + regionId
                    x: place.x
                    y: place.y
                    width: place.width
                    height: place.height
                    pageModel: bp
                    showTitle: false
                    onOpened: (r) => page.openRegion(r, planTile)
                    // Never placed: it stands in the row along the top until
                    // the structure editor places it, and says so.
                    Rectangle {
                        objectName: "unplacedMark"
                        visible: planTile.unplaced
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: Math.max(Metrics.dot, parent.width / 4)
                        height: width
                        radius: width / 2
                        color: Theme.warning
                        border.color: Theme.onAccent
                        border.width: 1
                        HoverTip { text: Loc.s.regionNotPlaced }
                    }
                }
            }
        }
    }

    // ----- Body by orientation -----
    Item {
        id: body
        anchors.fill: parent
        readonly property bool showBar: bp.showQuickAccessBar
        readonly property bool planMode: page.landscape && page.floorPlanLoaded

        // Upright: content, then the bar at the bottom.
        Loader {
            objectName: "regionContent"
            active: page.contentReady && !page.landscape
            visible: active
            width: parent.width
            height: parent.height - (body.showBar ? bottomBar.height : 0)
            sourceComponent: innerContent
        }
        // Each bar is made only where it shows, once the building is open
        // (made before, it would fill itself twice).
        QuickAccessBar {
            id: bottomBar
            active: page.barsReady && !page.landscape && body.showBar
            width: parent.width
            y: parent.height - height
            name: "quickAccessBarBottom"
        }

        // Lying, before the plan has resolved: content, then the bar at the
        // right, in every language.
        Loader {
            active: page.contentReady && page.landscape && !page.floorPlanLoaded
            visible: active
            x: 0
            width: parent.width - (body.showBar ? sideBar.width : 0)
            height: parent.height
            sourceComponent: innerContent
        }
        // Lying with the plan: the bar first in reading order, then the plan.
        Loader {
            id: planLoader
            objectName: "planContent"
            active: page.contentReady && body.planMode
            visible: active
            x: body.showBar && !Loc.isRtl ? sideBar.width : 0
            width: parent.width - (body.showBar ? sideBar.width : 0)
            height: parent.height
            sourceComponent: mapContent
        }
        QuickAccessBar {
            id: sideBar
            active: page.barsReady && page.landscape && body.showBar
            height: parent.height
            x: body.planMode && !Loc.isRtl ? 0 : parent.width - width
            name: "quickAccessBarSide"
            vertical: true
        }
    }

    // ----- Dialogs: made by the dialog host when they open -----
    // The region's dialog grows out of its tile. It belongs to the page, not
    // to the tile: a redrawn plan makes its tiles anew, and the dialog must
    // not go with the tile it grew from.
    function openRegion(r, tile) {
        regionDialog = DialogHost.show(regionDialogComponent, page,
                                       {buildingId: bp.buildingId, regionId: r.id, origin: tile || null})
    }
    // The floors that hold regions the person may see, one row each.
    Component {
        id: floorPicker
        PickerDialog {
            title: Loc.s.selectFloor
            onSelected: key => bp.selectFloor(Number(key))
        }
    }
    function pickFloor(from) { return DialogHost.show(floorPicker, from, {model: bp.floors}) }
    // A region's new colour tints its tile at once.
    Connections {
        target: DisplaySettings
        function onRegionColorChanged(buildingId, regionId) {
            if (buildingId === bp.buildingId)
                bp.redraw()
        }
    }
    Component {
        id: noticeDialog
        NoticeDialog {}
    }
    function notice(t) { return DialogHost.show(noticeDialog, page, {title: t}) }
    // A save the board did not take: its own text, never the coming-soon note.
    function sceneNotSaved() {
        return DialogHost.show(noticeDialog, page, {title: Loc.s.sceneSaveFailedTitle, note: Loc.s.sceneSaveFailed})
    }
    // Scene mode: the recording is saved under the name asked for and scene
    // mode ends once the board has the file; when it does not, the recording
    // stays as it was.
    SceneList {
        id: sceneMode
        buildingId: bp.buildingId
        onSaved: bp.leaveRecording()
        onSaveFailed: page.sceneNotSaved()
    }
    Component {
        id: sceneNameDialog
        RenameDialog {
            objectName: "sceneNameDialog"
            title: Loc.s.sceneNameTitle
            minLength: 1
            enterConfirms: true
            onResult: text => {
                if (!sceneMode.save(text))
                    page.sceneNotSaved()
            }
        }
    }
    function askSceneName() { return DialogHost.show(sceneNameDialog, page, {text: bp.title}) }
    // The first modal popup of a run compiles and first draws the blurred
    // backdrop: most of what the first region dialog took to open. Once the
    // page is idle one backdrop, two pixels wide and all but transparent, is
    // drawn for one frame, and the dialogs after it find that work done.
    Loader {
        id: backdropWarmUp
        // The scene drawn next holds the backdrop.
        property bool synced: false
        active: false
        width: 2 * Metrics.hairline
        height: 2 * Metrics.hairline
        opacity: 0.01
        sourceComponent: ModalScrim {}
        Timer {
            interval: 1000
            running: page.contentReady
            onTriggered: backdropWarmUp.active = backdropWarmUp.Window.window !== null
        }
        Connections {
            target: backdropWarmUp.active ? backdropWarmUp.Window.window : null
            function onAfterSynchronizing() { backdropWarmUp.synced = true }
            function onFrameSwapped() {
                if (backdropWarmUp.synced)
                    backdropWarmUp.active = false
            }
        }
    }
    Component {
        id: regionDialogComponent
        RegionDialog {}
    }
    Component {
        id: helpDialog
        HelpDialog {}
    }
}
