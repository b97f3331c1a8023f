#pragma once
// Whether a name typed by a person, or taken from a file of this computer,
// may become one part of a path on a board's SD card. The board joins parts
// with "/" and reads "1:" as a drive, so a name must never carry a separator,
// a drive mark or a step up; control characters and very long names are
// refused too (the card's file system and the board's listing cannot show
// them).
//
//   if (const auto problem = boardFileNameProblem(name); problem != BoardFileNameProblem::none)
//       snackbar.show({}, account.text(boardFileNameProblemKey(problem)));

#include <QString>

enum class BoardFileNameProblem {
    none,
    empty,      // nothing but spaces
    separator,  // "/" or "\"
    drive,      // ":"
    parent,     // ".."
    control,    // a control character (tab, newline, DEL...)
    tooLong,    // more than kBoardFileNameMax characters
};

inline constexpr int kBoardFileNameMax = 64;

// The first problem of `name`, in the order above; none when it may be used.
// Length counts characters (code points), not bytes.
BoardFileNameProblem boardFileNameProblem(const QString &name);
inline bool isBoardFileName(const QString &name)
{
    return boardFileNameProblem(name) == BoardFileNameProblem::none;
}
// The text key of the message that explains the problem (none: "").
const char *boardFileNameProblemKey(BoardFileNameProblem problem);
