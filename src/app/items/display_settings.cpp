/*
 * Gives QML the region colours and item pictures of a building, and takes changes to them. Each
 * read or change of a building looks it up again through sessionBuilding, so no building data is
 * kept here. A change goes into the building's `setting` first and is then announced by a signal
 * that carries the ids. When no building is found, the changing calls return false without a
 * signal and the reading calls return -1.
 */
#include "items/display_settings.h"

#include "models/building.h"
#include "models/item_views.h"
#include "models/user.h"
#include "services/auth.h"
#include "toolkit/view_session.h"
#include "session_building.h"
#include "views/building/region_dialog.h"


// Created without a parent: the QML engine takes ownership of a singleton that create() returns.
// The session is held by reference, so it has to outlive the object.
DisplaySettings *DisplaySettings::create(QQmlEngine *, QJSEngine *) { return new DisplaySettings(viewSession()); }

QVariantList DisplaySettings::palette() const
{
    QVariantList list;
    // fromRgba keeps the alpha byte, which QColor's constructor from a QRgb would ignore.
    for (quint32 argb : region_dialog::palette())
        list.append(QColor::fromRgba(argb));
    return list;
}

QStringList DisplaySettings::itemViewNames() const
{
    QStringList names;
    for (int i = 0; i < kItemViewsCount; ++i)
        if (const auto v = itemViewsFromIndex(i))
            names << itemViewsName(*v);
    return names;
}

bool DisplaySettings::setRegionColor(int buildingId, int regionId, const QColor &color)
{
    const auto b = sessionBuilding(m_session, buildingId);
    // An invalid QColor still yields a number from rgba(), that of black, so it is refused before
    // it can be stored as a real colour.
    if (!b || !color.isValid())
        return false;
    b->setting.addRegionColor(regionId, color.rgba());
    emit regionColorChanged(buildingId, regionId);
    return true;
}

bool DisplaySettings::removeRegionColor(int buildingId, int regionId)
{
    const auto b = sessionBuilding(m_session, buildingId);
    if (!b)
        return false;
    // True means that the building was found, not that the region had a colour; the signal goes
    // out in both cases.
    b->setting.removeRegionColor(regionId);
    emit regionColorChanged(buildingId, regionId);
    return true;
}

double DisplaySettings::regionColor(int buildingId, int regionId) const
{
    const auto b = sessionBuilding(m_session, buildingId);
    if (!b)
        return -1;
    const auto it = b->setting.regionColors.find(QString::number(regionId));
    // A double holds a 32-bit ARGB exactly, where an int ends at 2147483647: opaque red,
    // 0xFFFF0000, is 4294901760.
    return it == b->setting.regionColors.end() ? -1.0 : double(it->second);
}

bool DisplaySettings::setItemView(int buildingId, int itemId, int index)
{
    const auto b = sessionBuilding(m_session, buildingId);
    // Checked before storing, so a position that stands for no picture never reaches the settings
    // from here.
    if (!b || !itemViewsFromIndex(index))
        return false;
    b->setting.addItemView(itemId, index);
    emit itemViewChanged(buildingId, itemId);
    return true;
}

bool DisplaySettings::removeItemView(int buildingId, int itemId)
{
    const auto b = sessionBuilding(m_session, buildingId);
    if (!b)
        return false;
    b->setting.removeItemView(itemId);
    emit itemViewChanged(buildingId, itemId);
    return true;
}

int DisplaySettings::itemView(int buildingId, int itemId) const
{
    const auto b = sessionBuilding(m_session, buildingId);
    if (!b)
        return -1;
    const auto it = b->setting.itemViews.find(QString::number(itemId));
    return it == b->setting.itemViews.end() ? -1 : int(it->second);
}

QString DisplaySettings::itemViewPicture(int index, bool on) const
{
    const std::optional<ItemViews> v = itemViewsFromIndex(index);
    if (!v)
        return QString();
    // The bundled icons: one picture per appliance, drawn lit or unlit by
    // its colour, except the tap, which has a picture of each state.
    switch (*v) {
    case ItemViews::chandelier1: return QStringLiteral("Chandelier");
    // Only chandelier2, faucet and iron choose by `on`; the other cases return the same name for
    // both states.
    case ItemViews::chandelier2: return on ? QStringLiteral("LampOn") : QStringLiteral("LampOff");
    case ItemViews::tableLamp: return QStringLiteral("TableLamp");
    case ItemViews::deskLamp: return QStringLiteral("DeskLamp");
    case ItemViews::blender: return QStringLiteral("Blender");
    case ItemViews::faucet: return on ? QStringLiteral("FaucetOn") : QStringLiteral("FaucetOff");
    case ItemViews::toaster: return QStringLiteral("Toaster");
    case ItemViews::tv: return QStringLiteral("TV");
    case ItemViews::iron: return on ? QStringLiteral("SocketOn") : QStringLiteral("SocketOff");
    case ItemViews::espresso: return QStringLiteral("MokaPot");
    }
    return QString();
}
