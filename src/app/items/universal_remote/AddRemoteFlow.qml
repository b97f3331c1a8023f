import QtQuick
import Quorvel.items
// Adding a remote to a transmitter, declared by the view that starts it:
// each step closes as it answers, so the next one opens from here. A radio
// transmitter: a raw remote or a preset, then the remote editor on it, or a
// copy of a library radio remote. An infrared one: a copy; a raw remote (the
// remote editor) or a new air conditioner (its wizard) after a name; or a
// device type of the maker's code database, then its brand, the brand
// tester and the remote editor on the codes found (an air conditioner is
// stored at once under a name). Every dialog belongs to `opener`.
//   AddRemoteFlow { id: adding; opener: view.contentItem }
//   adding.addRadio({buildingId: 1, transmitter: t, remoteJson: newRemote})
//   adding.addInfrared({buildingId: 1, transmitter: t, remoteJson: newRemote})
QtObject {
    id: flow
    property Item opener

    readonly property Component radio: Component {
        AddRFRemoteDialog {
            id: addRadio
            onSelected: json => flow.edit(addRadio.buildingId, json)
            onCopyAsked: flow.copy(addRadio.buildingId, addRadio.itemId, true)
        }
    }
    readonly property Component infrared: Component {
        AddIRRemoteDialog {
            id: addInfrared
            onSelected: (choice, type) => flow.infraredChosen(addInfrared.buildingId, addInfrared.remoteJson,
                                                              addInfrared.transmitter, choice)
        }
    }
    readonly property Component copier: Component { IRCopyRemoteDialog {} }
    readonly property Component editor: Component { RemoteEditorDialog {} }
    readonly property Component airConditioner: Component { AddACRemoteDialog {} }
    readonly property Component remoteName: Component {
        RenameDialog {
            id: naming
            // 0: a raw remote of `record`; -1: a new air conditioner.
            property int choice
            property int buildingId
            property string record
            property ItemObject transmitter
            title: Loc.s.rcEnterRemoteName
            minLength: 1
            onResult: name => flow.named(naming.choice, naming.buildingId, naming.record, naming.transmitter, name)
        }
    }
    readonly property Component brands: Component {
        IRRemoteBrandSelectorDialog {
            id: selector
            onSelected: brand => flow.test(selector.buildingId, selector.remoteJson, selector.transmitter, brand)
        }
    }
    readonly property Component tester: Component {
        IRBrandTesterDialog {
            id: testing
            property int buildingId
            property string record
            onDone: (buttons, frame, isAC) => flow.tested(testing.buildingId, testing.record, testing.brand,
                                                          buttons, frame, isAC)
        }
    }
    readonly property Component airConditionerName: Component {
        RenameDialog {
            id: acNaming
            property int buildingId
            property string made
            property var buttons
            title: Loc.s.rcEnterRemoteName
            minLength: 1
            onResult: name => RemoteCodes.saveAirConditioner(acNaming.buildingId, acNaming.made, name, acNaming.buttons)
        }
    }

    // `start`: {buildingId, transmitter, remoteJson} (the new remote's record).
    function addRadio(start) {
        return DialogHost.show(flow.radio, flow.opener, start)
    }
    function addInfrared(start) {
        return DialogHost.show(flow.infrared, flow.opener, start)
    }

    function edit(buildingId, json) {
        DialogHost.show(flow.editor, flow.opener, {buildingId: buildingId, remoteJson: json})
    }
    function copy(buildingId, itemId, radio) {
        DialogHost.show(flow.copier, flow.opener, {buildingId: buildingId, itemId: itemId, radio: radio})
    }

    // AddIRRemoteDialog's choice: -2 copy, 0 raw, -1 air conditioner, else a
    // device type. Without a record the choice was all that was asked.
    function infraredChosen(buildingId, record, transmitter, choice) {
        if (record === "")
            return
        if (choice === -2)
            flow.copy(buildingId, transmitter ? transmitter.itemId : 0, false)
        else if (choice === 0 || choice === -1)
            DialogHost.show(flow.remoteName, flow.opener,
                            {choice: choice, buildingId: buildingId, record: record, transmitter: transmitter})
        else
            DialogHost.show(flow.brands, flow.opener, {deviceId: choice, buildingId: buildingId,
                                                       remoteJson: RemoteCodes.forDevice(record, choice),
                                                       transmitter: transmitter})
    }

    function named(choice, buildingId, record, transmitter, name) {
        if (choice === 0)
            flow.edit(buildingId, RemoteCodes.named(record, name))
        else
            DialogHost.show(flow.airConditioner, flow.opener, {buildingId: buildingId, name: name, transmitter: transmitter})
    }

    function test(buildingId, record, transmitter, brand) {
        if (record === "")
            return
        DialogHost.show(flow.tester, flow.opener, {brand: brand, transmitter: transmitter, buildingId: buildingId,
                                                   record: record})
    }

    function tested(buildingId, record, brand, buttons, frame, isAC) {
        var made = RemoteCodes.fromDatabase(record, brand, frame)
        if (!isAC)
            flow.edit(buildingId, made)
        else
            DialogHost.show(flow.airConditionerName, flow.opener, {buildingId: buildingId, made: made, buttons: buttons})
    }
}
