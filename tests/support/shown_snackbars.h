#pragma once
// The snackbars shown so far, one "title|message" line each, oldest first.

#include "classes/snackbar.h"

#include <QStringList>

inline QStringList shownSnackbars()
{
    QStringList list;
    for (const Snackbar::Shown &s : Snackbar::instance().shown())
        list << s.title + QLatin1Char('|') + s.message;
    return list;
}
