import QtQuick
import QtQuick.Dialogs
import Quorvel.building

// Picks a floor plan picture from the computer. `open()` asks for a file and
// `picked(file)` answers; a test turns the system dialog off and answers
// with `choose(file)`, as the system dialog does when a file is accepted.
//   PlanFilePicker { id: picker; onPicked: (file) => use(file) }
Item {
    id: picker
    property bool useSystemDialog: true
    // How often a file was asked for.
    property int requests: 0
    signal picked(url file)

    function open() {
        requests += 1
        if (useSystemDialog)
            systemDialog.open()
    }
    function choose(file: url) { picked(file) }

    FileDialog {
        id: systemDialog
        fileMode: FileDialog.OpenFile
        nameFilters: ["*.png *.jpg *.jpeg *.gif *.bmp *.webp"]
        onAccepted: picker.choose(selectedFile)
    }
}
