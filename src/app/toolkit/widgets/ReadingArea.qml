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
}
