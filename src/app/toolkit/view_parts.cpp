/*
 * Makes each view object of a session on first request and keeps it in a ViewParts, which is found
 * again as the session's direct child.
 */
#include "toolkit/view_parts.h"

#include "toolkit/loc.h"
#include "toolkit/pictures.h"
#include "toolkit/theme.h"
#include "services/session.h"

ViewParts &ViewParts::of(Session &session)
{
    if (auto *parts = session.findChild<ViewParts *>(QString(), Qt::FindDirectChildrenOnly))
        return *parts;
    return *new ViewParts(session);
}

ViewParts::ViewParts(Session &session) : QObject(&session), m_session(session) {}

// Popping from the back fixes the reverse order, which a vector's own destructor does not promise,
// while m_loc, m_theme and m_pictures still exist.
ViewParts::~ViewParts()
{
    while (!m_upper.empty())
        m_upper.pop_back();
}

Loc &ViewParts::loc()
{
    if (!m_loc)
        m_loc.reset(new Loc(m_session));
    return *m_loc;
}

Theme &ViewParts::theme()
{
    if (!m_theme)
        m_theme.reset(new Theme(m_session.store(), loc()));
    return *m_theme;
}

Pictures &ViewParts::pictures()
{
    if (!m_pictures)
        m_pictures.reset(new Pictures());
    return *m_pictures;
}
