import QtQuick
import Quorvel

// An empty window for the kind table test to make tiles and open dialogs over.
Item {
    width: 800
    height: 600
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true
}
