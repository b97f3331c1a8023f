#include "qml/view_parts.h"

#include "qml/dialog_host.h"
#include "qml/item_objects.h"
#include "qml/loc.h"
#include "qml/pictures.h"
#include "qml/router.h"
#include "qml/theme.h"
#include "services/session.h"

ViewParts &ViewParts::of(Session &session)
{
    if (auto *parts = session.findChild<ViewParts *>(QString(), Qt::FindDirectChildrenOnly))
        return *parts;
    return *new ViewParts(session);
}

ViewParts::ViewParts(Session &session) : QObject(&session), m_session(session) {}

ViewParts::~ViewParts() = default;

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

Router &ViewParts::router()
{
    if (!m_router)
        m_router.reset(new Router(m_session.navigator()));
    return *m_router;
}

ItemObjects &ViewParts::items()
{
    if (!m_items)
        m_items.reset(new ItemObjects(m_session, *this));
    return *m_items;
}

DialogHost &ViewParts::dialogs()
{
    if (!m_dialogs) {
        ItemObjects &objects = items();
        m_dialogs.reset(new DialogHost(m_session, objects));
    }
    return *m_dialogs;
}
