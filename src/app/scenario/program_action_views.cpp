/*
 * Edits one action of a program: a Then record whose subclass decides what it does. Setting the
 * text or the building runs read(), which parses the record, fills in ids a new one lacks and
 * rebuilds the choice lists from the building. The methods then cast the record to the subclass
 * they serve and leave other kinds alone, so one editor backs several dialogs. A security choice
 * waits in members until confirmSecurity(), and a chosen remote until pressKey() writes a command.
 * json() writes the record as it stands.
 */
#include "scenario/program_action_views.h"
#include "scenario/program_views.h"

#include "models/building.h"
#include "models/communications/commands/telegrams/remote_telegrams.h"
#include "models/item.h"
#include "models/items/gsm/gsm.h"
#include "models/items/music_player/music_player.h"
#include "models/items/security/security.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/scenario/smart_scenario/then_call.h"
#include "models/scenario/smart_scenario/then_items.h"
#include "models/scenario/smart_scenario/then_music.h"
#include "models/scenario/smart_scenario/then_remote.h"
#include "models/scenario/smart_scenario/then_scenario.h"
#include "models/scenario/smart_scenario/then_security.h"
#include "models/scenario/smart_scenario/then_sms.h"
#include "models/user.h"
#include "toolkit/view_session.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>

#include <algorithm>
#include <typeinfo>

namespace {

template <class T> bool isKind(const Item &item)
{
    // Compares the exact class, so an item of a derived class does not count, as it would with
    // dynamic_cast.
    return typeid(item) == typeid(T);
}

// Keeps the building's order, which matters to read(): the front item becomes the default Gsm or
// Security item.
template <class T> std::vector<std::shared_ptr<Item>> kindItemsOf(const Building &b)
{
    std::vector<std::shared_ptr<Item>> out;
    for (const auto &i : b.items)
        if (i && isKind<T>(*i) && program_rights::mayOpen(b, *i))
            out.push_back(i);
    return out;
}

std::shared_ptr<Item> actionItemById(const Building &b, int id)
{
    for (const auto &i : b.items)
        if (i && i->id == id)
            return i;
    return nullptr;
}

QString actionDumped(const Json &j)
{
    return QString::fromStdString(json::dump(j));
}

// The remotes a program may press a key of: no air conditioner (its codes
// are no key pad), and only those whose transmitter is still in the building.
std::vector<URRemote> pressableRemotes(const Building &b)
{
    std::vector<URRemote> out;
    if (!b.remotes.remotes)
        return out;
    for (const Json &j : *b.remotes.remotes) {
        // Caught per remote, so one record that cannot be parsed is logged and the others are
        // still listed.
        try {
            URRemote r = URRemote::fromJson(j);
            if (r.ac || r.isAirConditioner())
                continue;
            const std::shared_ptr<UniversalRemote> transmitter = r.getRemote(b);
            if (!transmitter || !program_rights::mayOpen(b, *transmitter))
                continue;
            out.push_back(std::move(r));
        } catch (const std::exception &e) {
            qWarning().noquote() << "remote not listed:" << e.what();
        }
    }
    return out;
}

// Goes through the same filter as the picker, so a remote that has lost its transmitter is not
// found even if its record remains. The match is moved out of the temporary list, which lives
// until the loop ends.
std::optional<URRemote> pressableRemote(const Building &b, const QString &id)
{
    for (URRemote &r : pressableRemotes(b))
        if (r.id == id)
            return std::move(r);
    return std::nullopt;
}

// A new record's form.
QString editedActionJson(const Then &action) { return actionDumped(actionViewJson(action, QString())); }

} // namespace

ProgramActionEditor::ProgramActionEditor(QObject *parent) : ProgramActionEditor(viewSession(), parent) {}

ProgramActionEditor::ProgramActionEditor(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_itemRows({"name", "checked", "st"})
{
}

ProgramActionEditor::~ProgramActionEditor() = default;

std::shared_ptr<Building> ProgramActionEditor::building() const
{
    // No user signed in means no building; read() then still parses the record but leaves the
    // lists empty.
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == m_buildingId)
            return b;
    return nullptr;
}

void ProgramActionEditor::setBuildingId(int id)
{
    if (m_buildingId == id)
        return;
    m_buildingId = id;
    // Defaults and lists depend on the building, so the record is read again. It is read from
    // m_json, the text last set, which choices do not update: set the building before making them.
    read();
}

void ProgramActionEditor::setJson(const QString &text)
{
    // The same text again would undo the choices made since, so it is ignored while a record is
    // held. With no record it is tried once more.
    if (text == m_json && m_then)
        return;
    m_json = text;
    read();
}

QString ProgramActionEditor::json() const
{
    if (!m_then)
        return m_json;
    try {
        return editedActionJson(*m_then);
    } catch (const std::exception &e) {
        qWarning().noquote() << "action not written:" << e.what();
        return m_json;
    }
}

int ProgramActionEditor::type() const
{
    return m_then ? m_then->type : 0;
}

// Reads the record and fills in what a new one lacks, as each dialog does
// when it opens.
void ProgramActionEditor::read()
{
    // Emptied first, so unreadable text leaves no action: type() is 0 and json() returns the text
    // unchanged.
    m_then.reset();
    const std::optional<Json> j = json::parse(m_json);
    if (j && j->is_object()) {
        try {
            m_then = Then::fromJson(*j);
        } catch (const std::exception &e) {
            qWarning().noquote() << "action not taken:" << e.what();
        }
    }
    const std::shared_ptr<Building> b = building();
    m_regionId = 0;
    if (b)
        for (const auto &r : b->regions)
            if (program_rights::mayOpen(r.get())) {
                m_regionId = r->id;
                break;
            }
    m_remoteId.clear();
    if (b && m_then) {
        if (auto *call = dynamic_cast<ThenCall *>(m_then.get())) {
            // An id of 0 counts as not chosen yet and is filled in the record itself, so json()
            // carries the default even if nobody touches the dialog.
            if (call->id == 0)
                call->id = b->user_id;
            const auto gsms = kindItemsOf<Gsm>(*b);
            if (call->gsmId == 0 && !gsms.empty())
                call->gsmId = gsms.front()->id;
        } else if (auto *sms = dynamic_cast<ThenSms *>(m_then.get())) {
            if (sms->id == 0)
                sms->id = b->user_id;
        } else if (auto *security = dynamic_cast<ThenSecurity *>(m_then.get())) {
            // Kept in members and not in the record until confirmSecurity(). A mode outside 1 to 3
            // is replaced, so a mode of 0 shows as 2.
            m_securityMode = security->mode >= 1 && security->mode <= 3 ? security->mode : 2;
            const auto panels = kindItemsOf<Security>(*b);
            m_securityId = panels.empty() ? 0 : panels.front()->id;
            // The saved panel replaces the first one only if it is still listed; a panel that is
            // gone falls back to the first, or to 0 with no panels.
            if (security->id >= 1)
                for (const auto &p : panels)
                    if (p->id == security->id)
                        m_securityId = p->id;
        } else if (auto *remote = dynamic_cast<ThenRemote *>(m_then.get())) {
            // A remote that can no longer be pressed is not preselected, while the record keeps
            // its id.
            if (!remote->remoteId.isEmpty() && pressableRemote(*b, remote->remoteId))
                m_remoteId = remote->remoteId;
        }
    }
    fillLists();
    emit changed();
}

void ProgramActionEditor::fillLists()
{
    const std::shared_ptr<Building> b = building();
    QList<ChoiceListModel::Choice> regions, scenes, users, securities, players, remotes;
    // The lists are set even without a building, so those of an earlier one do not linger. Later
    // choices are checked against them: chooseSecurity(), selectRemote() and stepPlayerId() accept
    // an id only if it is listed.
    if (b) {
        for (const auto &r : b->regions)
            if (program_rights::mayOpen(r.get()))
                regions.append({QString::number(r->id), r->name});
        for (const Scenario &s : b->scenarios)
            scenes.append({s.id, s.name});
        for (const auto &u : b->users)
            if (u && !u->guest)
                users.append({QString::number(u->id), u->name});
        for (const auto &i : kindItemsOf<Security>(*b))
            securities.append({QString::number(i->id), i->name()});
        for (const auto &i : kindItemsOf<MusicPlayer>(*b))
            players.append({QString::number(i->id), i->name()});
        for (const URRemote &r : pressableRemotes(*b))
            remotes.append({r.id, r.name, urremote::iconImage(r.viewType)});
    }
    m_regions.setChoices(regions);
    m_scenes.setChoices(scenes);
    m_users.setChoices(users);
    m_securities.setChoices(securities);
    m_players.setChoices(players);
    m_remotes.setChoices(remotes);
    fillItemRows();
}

void ProgramActionEditor::fillItemRows()
{
    KeyedListModel::Rows rows;
    const std::shared_ptr<Building> b = building();
    // A cast of null gives null, so a missing action and another kind of action both end in an
    // empty list.
    const auto *items = dynamic_cast<const ThenItems *>(m_then.get());
    if (b && items) {
        for (const auto &i : b->items) {
            if (!i || i->region_id != m_regionId || !dynamic_cast<const OnOffItem *>(i.get())
                || !program_rights::mayOpen(*b, *i))
                continue;
            // Entries for items of other regions stay in the record and are merely not shown. An
            // unchecked item has no entry and gets state 0.
            auto entry = std::find_if(items->items.begin(), items->items.end(),
                                      [&i](const ThenItem &e) { return e.id == i->id; });
            const bool checked = entry != items->items.end();
            rows.append({QString::number(i->id), {i->name(), checked, checked ? entry->st : 0}});
        }
    }
    KeyedListModel::makeKeysUnique(rows);
    m_itemRows.setRows(std::move(rows));
}

void ProgramActionEditor::setRegionId(int id)
{
    if (m_regionId == id)
        return;
    m_regionId = id;
    fillItemRows();
    emit changed();
}

bool ProgramActionEditor::hasEntries() const
{
    const auto *items = dynamic_cast<const ThenItems *>(m_then.get());
    // Looks at the record and not at the rows, so an entry in a region not on view counts too.
    return items && !items->items.empty();
}

void ProgramActionEditor::setItemChecked(int itemId, bool checked)
{
    auto *items = dynamic_cast<ThenItems *>(m_then.get());
    if (!items)
        return;
    auto &list = items->items;
    const bool has = std::any_of(list.begin(), list.end(), [itemId](const ThenItem &e) { return e.id == itemId; });
    // Added only when absent, so checking an item twice keeps the state it was given. Unchecking
    // drops the entry with its state; checked again, it starts at Off.
    if (checked && !has)
        list.push_back(ThenItem{itemId, ThenItem::Off});
    else if (!checked)
        std::erase_if(list, [itemId](const ThenItem &e) { return e.id == itemId; });
    fillItemRows();
    emit changed();
}

void ProgramActionEditor::setItemState(int itemId, int st)
{
    auto *items = dynamic_cast<ThenItems *>(m_then.get());
    if (!items || st < ThenItem::Off || st > ThenItem::Toggle)
        return;
    // Updates the first entry with the id, the same one fillItemRows() reads. An item that is not
    // checked has no entry, so its state is not stored.
    for (ThenItem &e : items->items)
        if (e.id == itemId) {
            e.st = st;
            break;
        }
    fillItemRows();
    emit changed();
}

void ProgramActionEditor::chooseScene(const QString &sceneId)
{
    if (auto *scene = dynamic_cast<ThenScenario *>(m_then.get())) {
        scene->id = sceneId;
        emit changed();
    }
}

void ProgramActionEditor::chooseUser(int userId)
{
    if (auto *call = dynamic_cast<ThenCall *>(m_then.get()))
        call->id = userId;
    else if (auto *sms = dynamic_cast<ThenSms *>(m_then.get()))
        sms->id = userId;
    else
        return;
    emit changed();
}

QString ProgramActionEditor::userName() const
{
    int id = 0;
    if (const auto *call = dynamic_cast<const ThenCall *>(m_then.get()))
        id = call->id;
    else if (const auto *sms = dynamic_cast<const ThenSms *>(m_then.get()))
        id = sms->id;
    // Searches the building's users, guests included, though the picker leaves guests out: a user
    // already saved in the record still gets a name. An id no longer there gives the unknown text.
    if (const std::shared_ptr<Building> b = building())
        for (const auto &u : b->users)
            if (u && u->id == id)
                return u->name;
    return m_session.text("actionUnknown");
}

QString ProgramActionEditor::simName() const
{
    const auto *call = dynamic_cast<const ThenCall *>(m_then.get());
    const std::shared_ptr<Building> b = building();
    if (call && b)
        if (const std::shared_ptr<Item> i = actionItemById(*b, call->gsmId))
            return i->name();
    return m_session.text("actionUnknown");
}

QString ProgramActionEditor::message() const
{
    const auto *sms = dynamic_cast<const ThenSms *>(m_then.get());
    return sms ? sms->message : QString();
}

void ProgramActionEditor::setMessage(const QString &text)
{
    auto *sms = dynamic_cast<ThenSms *>(m_then.get());
    if (!sms || sms->message == text)
        return;
    sms->message = text;
    emit changed();
}

QString ProgramActionEditor::securityName() const
{
    return m_securities.labelOf(QString::number(m_securityId));
}

void ProgramActionEditor::setSecurityMode(int mode)
{
    if (mode < 1 || mode > 3 || mode == m_securityMode)
        return;
    m_securityMode = mode;
    emit changed();
}

void ProgramActionEditor::chooseSecurity(int itemId)
{
    if (m_securities.indexOf(QString::number(itemId)) < 0 || itemId == m_securityId)
        return;
    m_securityId = itemId;
    emit changed();
}

void ProgramActionEditor::confirmSecurity()
{
    auto *security = dynamic_cast<ThenSecurity *>(m_then.get());
    // 0 means there is no panel to choose, and the record then keeps its mode as well as its id.
    if (!security || m_securityId == 0)
        return;
    security->mode = m_securityMode;
    security->id = m_securityId;
    emit changed();
}

int ProgramActionEditor::stepPlayerId() const
{
    const auto *music = dynamic_cast<const ThenMusic *>(m_then.get());
    if (!music || music->music.id == 0)
        return 0;
    // A player that is gone or may not be opened counts as not chosen: 0.
    return m_players.indexOf(QString::number(music->music.id)) >= 0 ? music->music.id : 0;
}

QString ProgramActionEditor::musicJson() const
{
    const auto *music = dynamic_cast<const ThenMusic *>(m_then.get());
    return music ? actionDumped(music->music.toJson(QString())) : QString();
}

bool ProgramActionEditor::volumeOnly() const
{
    return dynamic_cast<const ThenVolume *>(m_then.get()) != nullptr;
}

QString ProgramActionEditor::newStep(int playerId) const
{
    const std::shared_ptr<Building> b = building();
    const auto player = b ? std::dynamic_pointer_cast<MusicPlayer>(actionItemById(*b, playerId)) : nullptr;
    if (!player)
        return {};
    ScenarioMusic step;
    step.id = player->id;
    step.port = player->port();
    step.dir = player->sdFolder;
    // Shuffle goes into its own flag with playMode 0, the form MusicStepEditor reads and writes.
    if (player->playMode == PlayModeType::shuffle) {
        step.playMode = 0;
        step.shuffle = 1;
    } else {
        step.playMode = int(player->playMode);
    }
    try {
        // JSON is the bridge from the player's live volume type to the step's. If the conversion
        // fails, the step goes out with a default volume.
        step.volume = Volume::fromJson(player->volume.toJson());
    } catch (const std::exception &e) {
        qWarning().noquote() << "player volume not taken:" << e.what();
    }
    return actionDumped(step.toJson(QString()));
}

bool ProgramActionEditor::setMusic(const QString &stepJson)
{
    auto *music = dynamic_cast<ThenMusic *>(m_then.get());
    const std::optional<Json> j = json::parse(stepJson);
    if (!music || !j)
        return false;
    try {
        // When fromJson() throws, the assignment does not happen, so a refused step leaves the
        // earlier one in place and signals nothing.
        music->music = ScenarioMusic::fromJson(*j);
    } catch (const std::exception &e) {
        qWarning().noquote() << "music step not taken:" << e.what();
        return false;
    }
    emit changed();
    return true;
}

QString ProgramActionEditor::remoteName() const
{
    return m_remotes.labelOf(m_remoteId);
}

void ProgramActionEditor::selectRemote(const QString &remoteId)
{
    if (m_remotes.indexOf(remoteId) < 0 || remoteId == m_remoteId)
        return;
    // Selects for the dialog; the record keeps its remote until pressKey() succeeds.
    m_remoteId = remoteId;
    emit changed();
}

void ProgramActionEditor::backToRemotes()
{
    if (m_remoteId.isEmpty())
        return;
    m_remoteId.clear();
    emit changed();
}

bool ProgramActionEditor::hasCommand() const
{
    const auto *remote = dynamic_cast<const ThenRemote *>(m_then.get());
    return remote && remote->command;
}

QString ProgramActionEditor::commandLine() const
{
    const auto *remote = dynamic_cast<const ThenRemote *>(m_then.get());
    if (!remote || !remote->command)
        return {};
    const Json &map = remote->command->keyCodeMap;
    // The press length is read back from the duration pressKey() stores, 3000 for long and 500 for
    // short, so the two must agree. The object and key tests come first because at() throws when
    // the key is missing.
    const bool longPress = map.is_object() && map.contains("duration") && map.at("duration") == 3000;
    return remote->remoteButtonName + QLatin1Char(' ')
           + m_session.text(longPress ? "actionRemoteLongPress" : "actionRemoteShortPress");
}

bool ProgramActionEditor::pressKey(int row, int layout, int key, bool longPress)
{
    auto *remote = dynamic_cast<ThenRemote *>(m_then.get());
    const std::shared_ptr<Building> b = building();
    if (!remote || !b || m_remoteId.isEmpty())
        return false;
    // Looked up afresh, so a remote removed since it was selected fails here. The indexes are then
    // checked level by level, and nothing is written until the last check has passed: false means
    // the record is as it was.
    const std::optional<URRemote> r = pressableRemote(*b, m_remoteId);
    if (!r || row < 0 || std::size_t(row) >= r->rows.size())
        return false;
    const URRow &padRow = r->rows[std::size_t(row)];
    if (layout < 0 || std::size_t(layout) >= padRow.layouts.size())
        return false;
    const URLayout &l = padRow.layouts[std::size_t(layout)];
    if (key < 0 || std::size_t(key) >= l.keys.size())
        return false;
    const URKey &k = l.keys[std::size_t(key)];
    const std::shared_ptr<UniversalRemote> transmitter = r->getRemote(*b);
    if (k.data.empty() || !transmitter)
        return false;
    remote->remoteId = r->id;
    remote->remoteButtonName = urkey::name(k.tag);
    remote->remoteName = r->name;
    Json map = Json::object();
    map["ac"] = false;
    map["keyId"] = k.id;
    map["v"] = k.v;
    map["remoteId"] = r->id.toStdString();
    map["duration"] = longPress ? 3000 : 500;
    map["type"] = urremote::wireType(r->type);
    map["data"] = k.data;
    // The command is const and shared, so a new key press replaces it whole instead of changing a
    // map someone else may hold.
    remote->command = std::make_shared<const SEND_IR_KEY_CODE>(transmitter->id, map,
                                                               TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND);
    // The board asks for a code it is to store later; the transmitter answers
    // from its queue of recent codes.
    transmitter->addToQueue(map);
    emit changed();
    return true;
}

void ProgramActionEditor::clearCommand()
{
    auto *remote = dynamic_cast<ThenRemote *>(m_then.get());
    if (!remote || !remote->command)
        return;
    // The remote's id and names stay in the record; only the command goes, which is what
    // hasCommand() looks at.
    remote->command.reset();
    emit changed();
}

QSizeF ProgramActionEditor::dialogSize(int type, QSizeF window)
{
    const double w = window.width();
    const double h = window.height();
    // Sizes are the smaller of a share of the window and a fixed cap. Type 1 in a window 1000 by
    // 500: 0.9 of the width is 900, capped at 400; 0.9 of the height is 450, under its cap of 600.
    switch (type) {
    case 1: return {std::min(0.9 * w, 400.0), std::min(0.9 * h, 600.0)};
    case 2: return {std::min(0.9 * w, 500.0), std::min(0.9 * h, 200.0)};
    case 3: return {std::min(0.9 * w, 400.0), std::min(0.9 * h, 300.0)};
    case 4: return {std::min(w, 500.0), std::min(0.8 * h, 800.0)};
    case 5: return {std::min(0.9 * w, 300.0), std::min(0.9 * h, 200.0)};
    case 6:
    case 8: return {std::min(0.5 * w, 400.0), std::min(0.8 * h, 800.0)};
    case 7: return {std::min(0.9 * w, 600.0), std::min(0.9 * h, 600.0)};
    default: return {std::min(0.9 * w, 400.0), std::min(0.9 * h, 400.0)};
    }
}
