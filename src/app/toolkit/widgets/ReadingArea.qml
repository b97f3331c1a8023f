import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// The several-line form of ReadingField (a message): text and placeholder
// where the client's language starts a line.
//   ReadingArea { placeholderText: Loc.s.messageHint }
TextArea {
    // Unmirrored, so that the side given is the side shown (the placeholder too).
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    horizontalAlignment: Loc.isRtl ? TextEdit.AlignRight : TextEdit.AlignLeft
    // Tab and Backtab go on to the next control, as from any other: a
    // message holds no tab character, and a keyboard must get out of it.
    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
}
