/*
 * Checks a proposed file name against a fixed series of rules and maps the first broken one to a
 * text key for the person. The name is judged as it stands and is not trimmed or repaired.
 */
#include "models/items/music_player/board_file_names.h"

#include <QList>

BoardFileNameProblem boardFileNameProblem(const QString &name)
{
    // The order of the checks decides which message is shown: "a/b:c" breaks two rules and is
    // reported as a separator.
    if (name.trimmed().isEmpty())
        return BoardFileNameProblem::empty;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return BoardFileNameProblem::separator;
    if (name.contains(QLatin1Char(':')))
        return BoardFileNameProblem::drive;
    // Two dots in a row are refused anywhere, so "a..b" fails as well as "..".
    if (name.contains(QLatin1String("..")))
        return BoardFileNameProblem::parent;
    int characters = 0;
    // UCS-4 makes a character outside the basic plane, two units in a QString, count once.
    for (const char32_t c : name.toUcs4()) {
        // C0, DEL and C1 controls: the board's listing has no way to show them.
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
            return BoardFileNameProblem::control;
        ++characters;
    }
    // Exactly 64 characters still pass; 65 do not.
    if (characters > kBoardFileNameMax)
        return BoardFileNameProblem::tooLong;
    return BoardFileNameProblem::none;
}

const char *boardFileNameProblemKey(BoardFileNameProblem problem)
{
    switch (problem) {
    case BoardFileNameProblem::none:
        return "";
    case BoardFileNameProblem::empty:
        return "boardNameEmpty";
    case BoardFileNameProblem::separator:
        return "boardNameSeparator";
    case BoardFileNameProblem::drive:
        return "boardNameDrive";
    case BoardFileNameProblem::parent:
        return "boardNameParent";
    case BoardFileNameProblem::control:
        return "boardNameControl";
    case BoardFileNameProblem::tooLong:
        return "boardNameTooLong";
    }
    // Reached just for a value outside the enumerators, since the switch covers each of them.
    return "";
}
