import QtQuick
import Qt5Compat.GraphicalEffects

// ModalScrim's blur of the page behind, in a file of its own: the scrim loads
// it by its address when the first modal popup opens, so the effects module
// (and the shader tools it brings in, tens of milliseconds to load) stays out
// of the start of the client and of every page that only declares dialogs.
Item {
    // What the window shows under its popups.
    property Item behind

    ShaderEffectSource {
        id: page
        anchors.fill: parent
        sourceItem: parent.behind
        visible: false
        live: false
    }
    GaussianBlur {
        anchors.fill: parent
        source: page
        // A blur, not a corner: the filter reads as many samples as its
        // radius asks for on both sides and the centre.
        samples: 21
        radius: (samples - 1) / 2
        deviation: 5
    }
}
