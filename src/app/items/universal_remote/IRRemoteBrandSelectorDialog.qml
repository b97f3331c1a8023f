import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The brands of one device type of the code database. A tap closes the
// dialog, then selected(brand) follows; administrators add brands (left
// bar) and rename one by a long press. With the new remote's record,
// AddRemoteFlow takes a chosen brand on to the brand tester.
//   Component { id: brands; IRRemoteBrandSelectorDialog { onSelected: brand => ... } }
//   DialogHost.show(brands, opener, {deviceId: 1, buildingId: 1, remoteJson: r, transmitter: t})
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
        close()
        selected(brand)
    }
    Component {
        id: brandName
        RenameDialog {
            id: naming
            // The brand renamed; -1 for a new one.
            property int at: -1
            title: Loc.s.rcEnterBrandName
            minLength: 0
            onResult: name => {
                if (naming.at < 0)
                    brands.add(name)
                else
                    brands.rename(naming.at, name)
            }
        }
    }

    objectName: "irBrandSelectorDialog"
    title: Loc.s.rcSelectBrand
    sizeRow: DialogSizes.IrRemoteBrandSelector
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
            onClicked: DialogHost.show(brandName, d.contentItem)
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
                    DialogHost.show(brandName, d.contentItem, {at: brand.index, text: text})
                }
            }
        }
    }
}
