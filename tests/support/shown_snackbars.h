#pragma once
// The snackbars shown so far, one "title|message" line each, oldest first.

#include "classes/snackbar.h"

#include <QStringList>
#include "services/session.h"
#include "support/test_session.h"

inline QStringList shownSnackbars(const Snackbar &snackbar)
{
    QStringList list;
    for (const Snackbar::Shown &s : snackbar.shown())
        list << s.title + QLatin1Char('|') + s.message;
    return list;
}

// The same of the newest session.
inline QStringList shownSnackbars() { return shownSnackbars(currentSession().snackbar()); }
