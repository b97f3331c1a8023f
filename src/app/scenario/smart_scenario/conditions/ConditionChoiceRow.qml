import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A row of toggle buttons of which one is marked; chosen(index) on a press.
//   ConditionChoiceRow { labels: [a, b]; current: 0; onChosen: i => ... }
RowLayout {
    id: row
    property list<string> labels
    property int current: 0
    property string namePrefix: "conditionChoice_"
    signal chosen(int index)
    spacing: Metrics.gapCompact

    Repeater {
        model: row.labels
        delegate: DialogStyledButton {
            id: choice
            required property int index
            required property string modelData
            objectName: row.namePrefix + index
            Layout.fillWidth: true
            checkable: true
            checked: choice.index === row.current
            buttonStyle: choice.checked ? Theme.accentButtonStyle : Theme.simpleButtonStyle
            text: choice.modelData
            onClicked: {
                choice.checked = Qt.binding(function() { return choice.index === row.current })
                row.chosen(choice.index)
            }
        }
    }
}
