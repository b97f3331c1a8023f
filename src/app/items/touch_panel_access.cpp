/*
 * Backs the dialog that edits what a wall panel may do. Setting the item connects to the panel's
 * state, sends it the token and starts the timer; after that each tick answers the panel and lets
 * its liveness move on. The edits go straight into the panel's own config and are announced with
 * changed(), which also rebuilds the region rows, while save() hands the configuration over and
 * reports one of three outcomes. The panel is looked up from the item on each call, so without one
 * the getters fall back to defaults and the edits do nothing.
 */
#include "touch_panel_access.h"

#include "item_object.h"
#include "models/building.h"
#include "models/item_type.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/region.h"

#include <QDebug>

TouchPanelAccess::TouchPanelAccess(QObject *parent)
    : QObject(parent), m_regionRows({"regionId", "regionName", "regionChecked"})
{
    // Every change of the panel or its form says changed(); the rows follow.
    connect(this, &TouchPanelAccess::changed, this, &TouchPanelAccess::showRegions);
    m_timer.setInterval(TouchPanel::LivenessPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &TouchPanelAccess::tick);
}

TouchPanelAccess::~TouchPanelAccess() = default;

std::shared_ptr<TouchPanel> TouchPanelAccess::panel() const
{
    // Gives null for an item of another kind as well as for no item; callers test only for that.
    return m_item ? std::dynamic_pointer_cast<TouchPanel>(m_item->item()) : nullptr;
}

void TouchPanelAccess::setItem(ItemObject *item)
{
    if (item == m_item)
        return;
    // Set before panel() is called below, as panel() reads it. The old connection and timer go
    // first, so an item that is no touch panel leaves both off.
    m_item = item;
    disconnect(m_views);
    m_timer.stop();
    if (const auto p = panel()) {
        m_views = connect(p.get(), &Item::stateChanged, this, &TouchPanelAccess::changed);
        p->sendToken();
        m_timer.start();
    }
    emit itemChanged();
    emit changed();
}

int TouchPanelAccess::scenario() const
{
    const auto p = panel();
    // Without a panel the dialog shows no access rather than the first choice, which would be full
    // access.
    return p ? int(p->config.scenario) : int(TouchPanelScenarioAccess::Disable);
}

bool TouchPanelAccess::settings() const
{
    const auto p = panel();
    return p && p->config.settings;
}

bool TouchPanelAccess::security() const
{
    const auto p = panel();
    return p && p->config.security;
}

// True as soon as the building holds one security item; the panel's own permission plays no part.
bool TouchPanelAccess::showSecurity() const
{
    const auto p = panel();
    const auto b = p ? p->getBuilding() : nullptr;
    if (!b)
        return false;
    for (const auto &i : b->items)
        if (i && i->kind() == ItemTypes::Security)
            return true;
    return false;
}

bool TouchPanelAccess::paired() const
{
    const auto p = panel();
    return p && p->paired();
}

bool TouchPanelAccess::confirmed() const
{
    const auto p = panel();
    return p && p->pairingConfirmed();
}

QString TouchPanelAccess::pair(const QString &code)
{
    const auto p = panel();
    if (!p)
        return QStringLiteral("no panel");
    QString why;
    if (!p->pair(code, why)) {
        qWarning().noquote() << "touch panel" << p->id << "not paired:" << why;
        // An empty string means success to the caller, so a refusal without a reason is given one.
        return why.isEmpty() ? QStringLiteral("not paired") : why;
    }
    // Its next find is answered under the new key; the token goes now.
    p->sendToken();
    emit changed();
    return {};
}

bool TouchPanelAccess::online() const
{
    const auto p = panel();
    return p && p->isOnline;
}

QVariantList TouchPanelAccess::regions() const
{
    QVariantList out;
    const auto p = panel();
    const auto b = p ? p->getBuilding() : nullptr;
    if (!b)
        return out;
    for (const auto &r : b->regions) {
        if (!r)
            continue;
        const bool checked = std::find(p->config.regions.begin(), p->config.regions.end(), r->id)
                             != p->config.regions.end();
        out.append(QVariantMap{{"id", r->id}, {"name", r->name}, {"checked", checked}});
    }
    return out;
}

// Keys each row by region id, so a toggled region is the same row with another checked value. With
// no panel or building the list is empty and the rows are cleared.
void TouchPanelAccess::showRegions()
{
    KeyedListModel::Rows rows;
    for (const QVariant &region : regions()) {
        const QVariantMap r = region.toMap();
        rows.append({r.value("id").toString(), {r.value("id"), r.value("name"), r.value("checked")}});
    }
    m_regionRows.setRows(std::move(rows));
}

void TouchPanelAccess::setScenario(int index)
{
    const auto p = panel();
    // Keeps the cast below within the three scenarios, 0 to 2; any other index is ignored and
    // nothing is announced.
    if (!p || index < 0 || index > 2)
        return;
    p->config.scenario = TouchPanelScenarioAccess(index);
    emit changed();
}

void TouchPanelAccess::toggleSettings()
{
    if (const auto p = panel()) {
        // The two toggles differ only in which argument is true: the second for settings, the
        // first for security.
        p->config.changeAccess(false, true);
        emit changed();
    }
}

void TouchPanelAccess::toggleSecurity()
{
    if (const auto p = panel()) {
        p->config.changeAccess(true, false);
        emit changed();
    }
}

void TouchPanelAccess::toggleRegion(int id)
{
    const auto p = panel();
    if (!p)
        return;
    const bool has = std::find(p->config.regions.begin(), p->config.regions.end(), id) != p->config.regions.end();
    // The second argument says whether to add: a region already listed is taken out, and one that
    // is missing is put in.
    p->config.addOrDeleteRegion(id, !has);
    emit changed();
}

void TouchPanelAccess::selectAll(bool all)
{
    const auto p = panel();
    const auto b = p ? p->getBuilding() : nullptr;
    if (!b)
        return;
    p->config.selectAllRegions(*b, all);
    emit changed();
}

void TouchPanelAccess::save()
{
    const auto p = panel();
    // One save at a time: a second call is dropped until the first has its outcome.
    if (!p || m_saving)
        return;
    m_saving = true;
    emit changed();
    // The outcome may arrive after the dialog is gone, hence the guarded pointer instead of a bare
    // this.
    TouchPanel::saveConfiguration(p, [self = QPointer<TouchPanelAccess>(this)](TouchPanel::SaveOutcome outcome) {
        if (!self)
            return;
        // Cleared before the outcome is signalled, so a handler may call save() again at once.
        self->m_saving = false;
        emit self->changed();
        switch (outcome) {
        case TouchPanel::SaveOutcome::Synced: emit self->saved(); break;
        case TouchPanel::SaveOutcome::SavedUnsynced: emit self->savedUnsynced(); break;
        case TouchPanel::SaveOutcome::NotSaved: emit self->failed(); break;
        }
    });
}

void TouchPanelAccess::tick()
{
    const auto p = panel();
    if (!p)
        return;
    // A failed send is only logged, so the liveness step and changed() below still happen, and the
    // exception does not escape into the event loop that runs the timer.
    try {
        p->sendTPFind();
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel dialog: find answer not sent:" << e.what();
    }
    p->tick();
    emit changed();
}
