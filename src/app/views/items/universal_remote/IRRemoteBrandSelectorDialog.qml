import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The brands of one device type of the code database. A tap closes the
// dialog, then selected(brand) follows; administrators add brands (left
// bar) and rename one by a long press. Opened with the new remote's record,
// a chosen brand goes on to the brand tester.
//   DialogHost.open("IRRemoteBrandSelectorDialog", {deviceId: 1, buildingId: 1, remoteJson: r, transmitter: t}, anItem)
BaseDialogStructure {
    id: d
    property int deviceId
    property int buildingId
    property string remoteJson
    property ItemObject transmitter
    // Shown instead of the cloud's answer (previews).
    property var sample: null
    readonly property alias brandsList: brands
    signal selected(var brand)

    function choose(brand) {
        var context = d.parent
        close()
        selected(brand)
        if (d.remoteJson === "")
            return
        var building = d.buildingId, record = d.remoteJson
        var tester = DialogHost.open("IRBrandTesterDialog", {brand: brand, transmitter: d.transmitter}, context)
        if (!tester)
            return
        tester.done.connect(function(buttons, frame, isAC) {
            var made = RemoteCodes.fromDatabase(record, brand, frame)
            if (!isAC) {
                DialogHost.open("RemoteEditorDialog", {buildingId: building, remoteJson: made}, context)
                return
            }
            var ask = DialogHost.open("RenameDialog", {text: "", title: Loc.s.rcEnterRemoteName, minLength: 1}, context)
            if (ask)
                ask.result.connect(function(name) { RemoteCodes.saveAirConditioner(building, made, name, buttons) })
        })
    }
    function askName(initial, done) {
        var r = DialogHost.open("RenameDialog", {text: initial, title: Loc.s.rcEnterBrandName, minLength: 0}, d.contentItem)
        if (r)
            r.result.connect(done)
    }

    objectName: "irBrandSelectorDialog"
    title: Loc.s.rcSelectBrand
    portraitSize: Qt.size(Math.min(windowWidth * 0.9, 500), Math.min(windowHeight * 0.9, 800))
    landscapeSize: portraitSize
    leftBar: [
        ToolButton {
            objectName: "addBrand"
            visible: brands.admin
            text: Loc.s.rcAddBrand
            font.pixelSize: Metrics.fontSmall
            contentItem: Label {
                text: Loc.s.rcAddBrand
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: d.askName("", function(name) { brands.add(name) })
        }
    ]

    IRBrandList {
        id: brands
        deviceId: d.deviceId
    }
    Component.onCompleted: d.sample ? brands.show(d.sample) : brands.load()

    BusyIndicator {
        objectName: "brandsBusy"
        anchors.centerIn: parent
        visible: brands.loading
        running: visible
    }
    GridView {
        id: grid
        objectName: "brandGrid"
        anchors.fill: parent
        anchors.margins: Metrics.spacing / 2
        visible: !brands.loading
        clip: true
        readonly property int columns: RemoteCodes.columns(d.windowWidth)
        cellWidth: width / columns
        cellHeight: cellWidth / 3
        model: brands.brands
        delegate: Item {
            id: brand
            required property string name
            required property var record
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            DialogStyledButton {
                objectName: "brand" + brand.index
                anchors.fill: parent
                anchors.margins: Metrics.spacing / 2
                text: brand.name
                onClicked: d.choose(brand.record)
                onPressAndHold: {
                    if (!brands.admin)
                        return
                    var at = brand.index
                    d.askName(text, function(name) { brands.rename(at, name) })
                }
            }
        }
    }
}
