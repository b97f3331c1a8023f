import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// A one-line field of text a person writes in the client's language (a name,
// a search): its text and its placeholder stand where that language starts
// a line, right in Persian and Arabic, left in English, whatever the text
// typed so far. Left to itself a field follows its text, and an empty one
// the keyboard's direction, so a Persian placeholder stood at the left; and
// an explicit side is mirrored once more under the page's mirroring.
//   ReadingField { placeholderText: Loc.s.userName }
TextField {
    // Unmirrored, so that the side given is the side shown (the placeholder too).
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    horizontalAlignment: Loc.isRtl ? TextInput.AlignRight : TextInput.AlignLeft
}
