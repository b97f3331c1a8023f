import QtQuick
import Quorvel.settings

// The Wi-Fi rows' four-bar indicator: `level` bars (0 to 4, from the report
// over -100 .. 0 dBm) lit, the rest dim.
//   WifiSignalBars { level: 3; width: Metrics.iconSmall; height: Metrics.iconSmall }
Item {
    id: bars
    property int level: 0
    readonly property int litBars: Math.max(0, Math.min(4, level))
    readonly property real gap: Math.max(1, width / 16)
    readonly property real barWidth: (width - 3 * gap) / 4

    component Bar: Rectangle {
        property int step: 0
        x: step * (bars.barWidth + bars.gap)
        y: bars.height - height
        width: bars.barWidth
        height: bars.height * (step + 1) / 4
        radius: Metrics.hairline
        color: step < bars.litBars ? Theme.textColor : Theme.divider
    }
    Bar { step: 0 }
    Bar { step: 1 }
    Bar { step: 2 }
    Bar { step: 3 }
}
