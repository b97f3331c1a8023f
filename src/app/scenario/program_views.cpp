/*
 * Backs the program screens: the list of a building's programs, the editor of one program, the
 * cards that offer condition and action kinds, and the plain number fields of a record. The views
 * look up the building by id among the signed-in user's buildings when they need it, and rebuild
 * their rows from its objects. Records travel to the dialogs and back as JSON text, turned into
 * objects by conditionFrom() and actionFrom(). Requests go to the building's board through
 * SmartScenarioOperations, whose signals later end the busy state and report the result.
 * ProgramEditor accepts field changes only after edit(); done() sends the program, close() reloads
 * it.
 */
#include "scenario/program_views.h"

#include "classes/clock.h"
#include "classes/snackbar.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/building.h"
#include "models/item.h"
#include "models/items/fire_detector/fire_detector.h"
#include "models/items/gsm/gsm.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/music_player/music_player.h"
#include "models/items/pir_sensor/pir_sensor.h"
#include "models/items/qv_input/qv_input.h"
#include "models/items/qv_key/qv_key.h"
#include "models/items/security/security.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/universal_ir_remote/universal_ir_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/items/universal_rf_remote/universal_rf_remote.h"
#include "models/knx_device.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/program_texts.h"
#include "models/scenario/smart_scenario/fire_detector_condition.h"
#include "models/scenario/smart_scenario/input_condition.h"
#include "models/scenario/smart_scenario/item_condition.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "models/scenario/smart_scenario/lux_condition.h"
#include "models/scenario/smart_scenario/multi_meter_condition.h"
#include "models/scenario/smart_scenario/remote_condition.h"
#include "models/scenario/smart_scenario/security_condition.h"
#include "models/scenario/smart_scenario/sensor_condition.h"
#include "models/scenario/smart_scenario/smart_scenario_condition.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/scenario/smart_scenario/then_call.h"
#include "models/scenario/smart_scenario/then_items.h"
#include "models/scenario/smart_scenario/then_music.h"
#include "models/scenario/smart_scenario/then_remote.h"
#include "models/scenario/smart_scenario/then_scenario.h"
#include "models/scenario/smart_scenario/then_security.h"
#include "models/scenario/smart_scenario/then_sms.h"
#include "models/scenario/smart_scenario/thermostat_condition.h"
#include "models/scenario/smart_scenario/time_condition.h"
#include "models/user.h"
#include "toolkit/view_session.h"
#include "services/auth.h"
#include "services/managers/scenario_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "services/smart_scenario_operations.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Null when nobody is signed in or the user has no building with this id. Callers ask again for
// each operation and do not keep the pointer, so a building that was replaced or removed is
// noticed.
std::shared_ptr<Building> findBuilding(Session &session, int buildingId)
{
    const std::shared_ptr<User> &user = session.auth().user();
    if (!user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == buildingId)
            return b;
    return nullptr;
}

// One card of the kind selector. The title is a text key, looked up when the rows are built, so it
// follows the session's language.
struct Kind
{
    int type;
    const char *titleKey;
    const char *picture;
};

// The order here is the order of the cards. A kind added here also needs a case in newCondition()
// and one in ProgramKindCards::update(), where a type without a case is not offered.
const Kind kConditionKinds[] = {
    {1, "programKindTime", "Clock"},
    {3, "programKindPresence", "MotionOn"},
    {5, "programKindKey", "Key"},
    {9, "programKindInput", "Input"},
    {7, "programKindItem", "LampOff"},
    {6, "programKindSecurity", "RedShield"},
    {10, "programKindTempHum", "TempHumidity"},
    {8, "programKindRemoteKey", "UniversalRemote"},
    {12, "programKindLux", "LuxMeterIcon"},
    {13, "programKindMultiMeter", "MultiMeter"},
    {14, "programKindFire", "FireDetector"},
};

// Actions have their own numbering: 1 is a scenario here but a time condition in the table above.
// A type number therefore means nothing without knowing which of the two tables it belongs to.
const Kind kActionKinds[] = {
    {1, "programActionScenario", "Scenario"},
    {2, "programActionSms", "Sms"},
    {5, "programActionCall", "Call"},
    {4, "programKindItem", "LampOff"},
    {3, "programKindSecurity", "RedShield"},
    {6, "programActionMusic", "Music"},
    {8, "programActionVolume", "AmplifireOn"},
    {7, "programActionRemote", "UniversalRemote"},
};

// Matches the item's own class and not classes derived from T, which a dynamic_cast would let
// through.
template <class T> bool exactly(const Item &item)
{
    return typeid(item) == typeid(T);
}

// Whether the building has an item the user may open (its region is open to
// them, as on the building pages) that passes `test`.
bool hasItem(const Building &building, const std::function<bool(const Item &)> &test)
{
    // The right to open the item is checked before `test` runs, so an item in a closed region
    // cannot make a kind available. The first match ends the search.
    for (const auto &i : building.items)
        if (i && program_rights::mayOpen(building, *i) && test(*i))
            return true;
    return false;
}

// Builds a condition with its constructor's defaults. A number without a case gives null, which
// create() turns into an empty text.
std::shared_ptr<SmartScenarioCondition> newCondition(int type)
{
    switch (type) {
    case 1: return std::make_shared<TimeCondition>();
    case 3: return std::make_shared<SensorCondition>();
    case 5: return std::make_shared<KeyCondition>();
    case 9: return std::make_shared<InputCondition>();
    case 7: return std::make_shared<ItemCondition>();
    case 6: return std::make_shared<SecurityCondition>();
    case 10: return std::make_shared<ThermostatCondition>();
    case 8: return std::make_shared<RemoteCondition>();
    case 12: return std::make_shared<LuxCondition>();
    case 13: return std::make_shared<MultiMeterCondition>();
    case 14: return std::make_shared<FireDetectorCondition>();
    default: return nullptr;
    }
}

// The action counterpart of newCondition(), with the numbers of kActionKinds.
std::shared_ptr<Then> newAction(int type)
{
    switch (type) {
    case 1: return std::make_shared<ThenScenario>();
    case 2: return std::make_shared<ThenSms>();
    case 5: return std::make_shared<ThenCall>();
    case 4: return std::make_shared<ThenItems>();
    case 3: return std::make_shared<ThenSecurity>();
    case 6: return std::make_shared<ThenMusic>();
    case 8: return std::make_shared<ThenVolume>();
    case 7: return std::make_shared<ThenRemote>();
    default: return nullptr;
    }
}

// Text that parses to something other than an object, such as "[1]" or "5", counts as no record,
// so callers can look up keys without checking the form first.
std::optional<Json> objectOf(const QString &text)
{
    const std::optional<Json> j = json::parse(text);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

std::shared_ptr<SmartScenarioCondition> conditionFrom(const QString &text)
{
    const std::optional<Json> j = objectOf(text);
    if (!j)
        return nullptr;
    // fromJson() may throw on a record it cannot read. The exception is stopped here because the
    // callers are entered from the views, and Qt does not carry exceptions through its own calls;
    // they see a null pointer instead.
    try {
        return SmartScenarioCondition::fromJson(*j);
    } catch (const std::exception &e) {
        qWarning().noquote() << "condition not taken:" << e.what();
        return nullptr;
    }
}

// Null stands both for text that is no JSON object and for a record that Then::fromJson() throws
// on, so callers have one thing to test.
std::shared_ptr<Then> actionFrom(const QString &text)
{
    const std::optional<Json> j = objectOf(text);
    if (!j)
        return nullptr;
    try {
        return Then::fromJson(*j);
    } catch (const std::exception &e) {
        qWarning().noquote() << "action not taken:" << e.what();
        return nullptr;
    }
}

QString dumped(const Json &j)
{
    return QString::fromStdString(json::dump(j));
}

// An action as JSON text for the views.
QString actionJson(const Then &action, const QString &programId) { return dumped(actionViewJson(action, programId)); }

} // namespace

// ---------------------------------------------------------------- texts

namespace program_texts {

// The lines the list and the editor show are the program's own wording in
// the session's language; names are read from the building each time, so a
// renamed item shows its new name.

QString statusText(Session &session, int active)
{
    return ProgramTexts::statusString(active, session.language());
}

// Triggers and conditions share the same classes, so the object cannot tell which section it is
// in; the caller has to say so with isTrigger.
QString conditionText(Session &session, const Building &building, const SmartScenarioCondition &condition,
                      bool isTrigger)
{
    return ProgramTexts::conditionString(condition, isTrigger, building, session.language());
}

// The wording of the delay comes first and the action's own wording follows it directly, with no
// separator added here.
QString actionText(Session &session, const Building &building, const Then &action)
{
    return ProgramTexts::delayString(action, session.language())
           + ProgramTexts::thenString(action, building, session.language());
}

// Shares one result with repeatWeekDays(): a repetition is shown either as text or as a week
// strip. Empty here means there is no text to show.
QString repeatDayText(Session &session, const SmartScenario &program)
{
    const int year = session.clock().now().date().year();
    const ProgramTexts::RepeatCustomView view = ProgramTexts::repeatCustomView(program.repeat, year, session.language());
    // The days of the week are the strip's to show.
    return view.kind == ProgramTexts::RepeatCustomView::Text ? view.text : QString();
}

// The other half of repeatDayText(). -1 means that no week strip is to be shown.
int repeatWeekDays(Session &session, const SmartScenario &program)
{
    const int year = session.clock().now().date().year();
    const ProgramTexts::RepeatCustomView view = ProgramTexts::repeatCustomView(program.repeat, year, session.language());
    return view.kind == ProgramTexts::RepeatCustomView::WeekStrip ? view.days : -1;
}

QString repeatInDayText(Session &session, const SmartScenario &program)
{
    return ProgramTexts::repeatInDayString(program.repeat, session.language());
}

// A null entry still gets a picture, since the editor keeps a row for it.
QString conditionPicture(const SmartScenarioCondition *condition)
{
    return condition ? imagesListName(ProgramTexts::conditionIcon(*condition)) : QStringLiteral("Question");
}

QString actionPicture(const Then *action)
{
    return action ? imagesListName(ProgramTexts::thenIcon(*action)) : QStringLiteral("Question");
}

// Used by both the list and the editor, so a save is reported in the same words wherever it was
// started. The name is filled in through arg(), so both texts need a place marker.
void announceSave(Session &session, const QString &name, bool saved)
{
    if (saved)
        session.snackbar().show(session.text("programsTitle"), session.text("programSaved").arg(name));
    else
        session.snackbar().show(session.text("programsTitle"), session.text("programSaveFailed").arg(name));
}

} // namespace program_texts

namespace program_rights {
// A region that is not found counts as closed. The overload for items relies on this: an item
// whose region_id matches no region of the building may not be opened.
bool mayOpen(const Region *region) { return region && region->allowed; }
bool mayOpen(const Building &building, const Item &item) { return mayOpen(building.findRegion(item.region_id).get()); }
} // namespace program_rights

// ---------------------------------------------------------------- list

ProgramList::ProgramList(QObject *parent) : ProgramList(viewSession(), parent) {}

// The role names pair by position with the values update() appends, so the two must be changed
// together. m_ops is a child of the list and is deleted with it.
ProgramList::ProgramList(Session &session, QObject *parent)
    : KeyedListModel({"name", "status", "on", "active"}, parent), m_session(session),
      m_ops(new SmartScenarioOperations(session.clock(), this))
{
    ScenarioManagement *scenes = session.replies().scenarioManagement.get();
    connect(scenes, &ScenarioManagement::programsListed, this, [this](int buildingId) {
        if (buildingId != m_buildingId)
            return;
        // exchange() reads and clears the flag in one step, so the busy state is announced only by
        // the first list reply after a removal, and ordinary list replies leave it alone.
        if (std::exchange(m_removing, false))
            emit busyChanged();
        update();
    });
    connect(scenes, &ScenarioManagement::programStateChanged, this, [this](int buildingId, qint64, int) {
        if (buildingId == m_buildingId)
            update();
    });
    connect(m_ops, &SmartScenarioOperations::loaded, this, [this](const QString &id) {
        // Only the program asked for last ends the loading state, while loaded() is passed on for
        // every id. After load("3") and then load("5"), the reply for "3" leaves m_loading at "5".
        if (m_loading == id) {
            m_loading.clear();
            emit busyChanged();
        }
        emit loaded(id);
    });
    connect(m_ops, &SmartScenarioOperations::loadFailed, this, [this](const QString &id, const QString &) {
        if (m_loading == id) {
            m_loading.clear();
            emit busyChanged();
        }
    });
    // savingName() also removes the entry from m_saving, so it is called once for each result, and
    // before busyChanged() goes out.
    connect(m_ops, &SmartScenarioOperations::saved, this, [this](const QString &id) {
        program_texts::announceSave(m_session, savingName(id), true);
        emit busyChanged();
    });
    connect(m_ops, &SmartScenarioOperations::saveFailed, this, [this](const QString &id, int) {
        program_texts::announceSave(m_session, savingName(id), false);
        emit busyChanged();
    });
}

ProgramList::~ProgramList() = default;

// The new id has to be stored first, because update() and refresh() both find the building through
// it. update() shows at once what the account already holds; refresh() asks the board, and its
// answer comes in through programsListed.
void ProgramList::setBuildingId(int buildingId)
{
    if (m_buildingId == buildingId)
        return;
    m_buildingId = buildingId;
    emit buildingIdChanged();
    update();
    refresh();
}

// Ids that are numbers come first, in numeric order, and the others follow in text order: "2",
// "10", "abc". A plain text comparison would put "10" before "2".
bool ProgramList::listedBefore(const QString &a, const QString &b)
{
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong x = a.toLongLong(&aNumber);
    const qlonglong y = b.toLongLong(&bNumber);
    if (aNumber != bNumber)
        return aNumber;
    // Equal numbers with different spelling fall through to the text comparison, so "07" stands
    // before "7" and two different ids do not compare as equal.
    if (aNumber && x != y)
        return x < y;
    return a < b;
}

std::shared_ptr<Building> ProgramList::building() const
{
    return findBuilding(m_session, m_buildingId);
}

// Searches the building's present list by program id, so a key kept by a view gives null once its
// program has gone.
std::shared_ptr<SmartScenario> ProgramList::find(const QString &key) const
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return nullptr;
    for (const auto &p : b->smartScenarios)
        if (p && p->id == key)
            return p;
    return nullptr;
}

// Rebuilds all rows from the building's programs. Without a building the list becomes empty
// instead of keeping the rows of the former one.
void ProgramList::update()
{
    Rows rows;
    if (const std::shared_ptr<Building> b = building()) {
        std::vector<std::shared_ptr<SmartScenario>> programs;
        for (const auto &p : b->smartScenarios)
            if (p)
                programs.push_back(p);
        // Sorts a copy of the pointers, so the building's own order stays as it is. The stable
        // sort keeps programs with the same id in that order.
        std::stable_sort(programs.begin(), programs.end(),
                         [](const auto &x, const auto &y) { return listedBefore(x->id, y->id); });
        for (const auto &p : programs)
            rows.append({p->id, {p->name, program_texts::statusText(m_session, p->active), p->active != 0,
                                 p->active}});
    }
    // Programs with the same id would give two rows the same key, so the keys are made distinct
    // before the model takes them.
    makeKeysUnique(rows);
    setRows(std::move(rows));
}

// Does nothing without a building or a board. Otherwise the rows change later, when programsListed
// arrives.
void ProgramList::refresh()
{
    const std::shared_ptr<Building> b = building();
    if (const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr)
        m_ops->requestList(*board);
}

// Leaves the rows alone: they are rebuilt when programStateChanged reports the state for this
// building.
void ProgramList::toggle(const QString &key)
{
    const std::shared_ptr<SmartScenario> p = find(key);
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (p && board)
        m_ops->changeState(*p, *board);
}

// The list turns busy only if the request was accepted. The row is not taken out here; it goes
// when a new list no longer holds the program.
void ProgramList::remove(const QString &key)
{
    const std::shared_ptr<SmartScenario> p = find(key);
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (!p || !board || !m_ops->remove(*p, *board))
        return;
    // Also drops a new program that was begun with startNew() and not yet saved.
    cancelNew();
    // Stays set until the next programsListed for this building.
    m_removing = true;
    emit busyChanged();
    // Asked for even when the list has closed by then: the account keeps the
    // board's list.
    const std::weak_ptr<KnxDevice> weak = board;
    // The delayed call is bound to the session's lifetime and captures no `this`, so it may run
    // after the list is destroyed. The weak pointer does not keep the board alive; if it has gone
    // by then, nothing is sent.
    m_session.clock().after(kRelistDelayMs, m_session.lifetime(), [weak]() {
        if (const std::shared_ptr<KnxDevice> d = weak.lock())
            d->sendCommand(COMM_BR_GET_SMART_SCENE());
    });
}

// True means that the request was started, not that the program has arrived; that is told by
// loaded(). A second call replaces the id being waited for.
bool ProgramList::load(const QString &key)
{
    const std::shared_ptr<SmartScenario> p = find(key);
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (!p || !board || !m_ops->load(p, board))
        return false;
    m_loading = key;
    emit busyChanged();
    return true;
}

// The draft is held apart from the building's programs, so it has no row in the list. Calling this
// again discards an earlier draft.
void ProgramList::startNew(const QString &name)
{
    m_new = std::make_shared<SmartScenario>();
    m_new->name = name;
    emit creatingChanged();
}

// False, with nothing added, when startNew() has not been called or the text gives no condition.
bool ProgramList::addNewTrigger(const QString &conditionJson)
{
    const std::shared_ptr<SmartScenarioCondition> c = conditionFrom(conditionJson);
    if (!m_new || !c)
        return false;
    m_new->triggers.push_back(c);
    return true;
}

// Appends, so the order of the calls is the order of the actions in the program.
bool ProgramList::addNewAction(const QString &actionJson)
{
    const std::shared_ptr<Then> t = actionFrom(actionJson);
    if (!m_new || !t)
        return false;
    m_new->thenList.push_back(t);
    return true;
}

// The draft's repetition for the dialog to edit and hand back to saveNew(). Empty when there is no
// draft.
QString ProgramList::newRepeat() const
{
    return m_new ? dumped(m_new->repeat.toJson()) : QString();
}

bool ProgramList::newHasRangeTime() const
{
    return m_new && m_new->hasRangeTimeCondition();
}

// Text that is no JSON object leaves the draft's repetition as it is and the save goes on. An
// object that Repeat::fromJson() throws on stops the save, and the draft is kept for another try.
bool ProgramList::saveNew(const QString &repeatJson)
{
    if (!m_new)
        return false;
    if (const std::optional<Json> r = objectOf(repeatJson)) {
        try {
            m_new->repeat = Repeat::fromJson(*r);
        } catch (const std::exception &e) {
            qWarning().noquote() << "repetition not taken:" << e.what();
            return false;
        }
    }
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    // cancelNew() releases m_new, so this second pointer keeps the program alive for save(). From
    // here on the draft is closed, whether or not the program can be sent.
    const std::shared_ptr<SmartScenario> program = m_new;
    cancelNew();
    // A program that cannot be written reports so before save() returns,
    // under an id it never keeps.
    m_savingNow = program->name;
    const bool sent = board && m_ops->save(program, board);
    m_savingNow.clear();
    if (sent) {
        // Read only after save() has returned true. The entry lets the saved and saveFailed
        // handlers find the name, as they are given just the id.
        m_saving.insert(program->id, program->name);
        emit busyChanged();
    }
    return sent;
}

// The entry is taken out, so a second call for the same id no longer finds it. m_savingNow covers
// a failure reported while save() is still running, before saveNew() has made the entry.
QString ProgramList::savingName(const QString &id)
{
    return m_saving.contains(id) ? m_saving.take(id) : m_savingNow;
}

// Silent when there is no draft, so remove() and saveNew() can call it without checking first.
void ProgramList::cancelNew()
{
    if (!m_new)
        return;
    m_new.reset();
    emit creatingChanged();
}

// ---------------------------------------------------------------- editor

namespace {
// Pairs by position with the values ProgramEditor::update() appends: text, picture, delay,
// openable. Conditions use 0 for the delay.
const QList<QByteArray> kRecordRoles{"line", "kindPicture", "wait", "openable"};
}

ProgramEditor::ProgramEditor(QObject *parent) : ProgramEditor(viewSession(), parent) {}

ProgramEditor::ProgramEditor(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_ops(new SmartScenarioOperations(session.clock(), this)),
      m_triggers(kRecordRoles), m_conditions(kRecordRoles), m_actions(kRecordRoles)
{
    ScenarioManagement *scenes = session.replies().scenarioManagement.get();
    connect(scenes, &ScenarioManagement::programsListed, this, [this](int buildingId) {
        if (buildingId == m_buildingId)
            update();
    });
    connect(scenes, &ScenarioManagement::programStateChanged, this,
            [this](int buildingId, qint64 programId, int active) {
                // The signal carries a number while the program keeps its id as text, so 12 is
                // compared as "12".
                if (buildingId != m_buildingId || !m_program || m_program->id != QString::number(programId))
                    return;
                // Written to the editor's own object, since a list reply may have put a different
                // object for the same program into the building.
                m_program->active = active;
                update();
            });
    // Edit mode ends here and not in done(), so the program stays editable until the save is
    // confirmed.
    connect(m_ops, &SmartScenarioOperations::saved, this, [this](const QString &id) {
        if (!m_program || m_program->id != id)
            return;
        m_busy = false;
        m_editMode = false;
        program_texts::announceSave(m_session, m_program->name, true);
        update();
    });
    // Edit mode stays on, so the changes are still there and done() can be tried again. The
    // records are unchanged, so changed() is enough without rebuilding the rows.
    connect(m_ops, &SmartScenarioOperations::saveFailed, this, [this](const QString &) {
        m_busy = false;
        if (m_program)
            program_texts::announceSave(m_session, m_program->name, false);
        emit changed();
    });
    // Finishes what close() began: edit mode ends once the program has been loaded again, and the
    // rows are rebuilt from it.
    connect(m_ops, &SmartScenarioOperations::loaded, this, [this](const QString &id) {
        if (!m_program || m_program->id != id)
            return;
        m_busy = false;
        m_editMode = false;
        update();
    });
    // Edit mode is left on, so close() can be called again.
    connect(m_ops, &SmartScenarioOperations::loadFailed, this, [this](const QString &, const QString &) {
        m_busy = false;
        emit changed();
    });
}

ProgramEditor::~ProgramEditor() = default;

// The building and the program id may be set in either order. attach() runs after each and finds
// the program as soon as the two fit together.
void ProgramEditor::setBuildingId(int id)
{
    if (m_buildingId == id)
        return;
    m_buildingId = id;
    attach();
}

void ProgramEditor::setProgramId(const QString &id)
{
    if (m_programId == id)
        return;
    m_programId = id;
    attach();
}

// The editor keeps the object it was opened on, even when a list reply
// replaces the building's list.
void ProgramEditor::attach()
{
    // Cleared before the search, so an id that is not found leaves the editor empty instead of
    // showing the former program.
    m_program.reset();
    if (const std::shared_ptr<Building> b = findBuilding(m_session, m_buildingId))
        for (const auto &p : b->smartScenarios)
            if (p && p->id == m_programId)
                m_program = p;
    emit programChanged();
    update();
}

QString ProgramEditor::name() const
{
    return m_program ? m_program->name : QString();
}

// Without a program this gives the text for state 0.
QString ProgramEditor::status() const
{
    return program_texts::statusText(m_session, m_program ? m_program->active : 0);
}

bool ProgramEditor::on() const
{
    return m_program && m_program->active != 0;
}

QString ProgramEditor::repeatDay() const
{
    return m_program ? program_texts::repeatDayText(m_session, *m_program) : QString();
}

int ProgramEditor::repeatWeekDays() const
{
    return m_program ? program_texts::repeatWeekDays(m_session, *m_program) : -1;
}

QString ProgramEditor::repeatInDay() const
{
    return m_program ? program_texts::repeatInDayText(m_session, *m_program) : QString();
}

// Fills the window up to 450 by 800: a window of 400 by 900 gives a dialog of 400 by 800.
QSizeF ProgramEditor::dialogSize(QSizeF window)
{
    return {std::min(window.width(), 450.0), std::min(window.height(), 800.0)};
}

// Rebuilds the three lists together and then sends changed(), so the properties read from the
// program are refreshed with them. Without a program or building the lists become empty.
void ProgramEditor::update()
{
    KeyedListModel::Rows triggers;
    KeyedListModel::Rows conditions;
    KeyedListModel::Rows actions;
    const std::shared_ptr<Building> b = findBuilding(m_session, m_buildingId);
    if (m_program && b) {
        // The row key is the record's index, the same one that record(), replace() and removeAt()
        // take. A null entry therefore still gets a row, with empty text; skipping it would shift
        // the indexes of those after it.
        auto conditionRows = [this, &b](const auto &list, bool isTrigger, KeyedListModel::Rows &rows) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto &c = list[i];
                const QString text = c ? program_texts::conditionText(m_session, *b, *c, isTrigger) : QString();
                // A kind of a newer board is kept whole, never edited field by field.
                const bool openable = c && !dynamic_cast<const UnknownCondition *>(c.get());
                rows.append({QString::number(i), {text, program_texts::conditionPicture(c.get()), 0, openable}});
            }
        };
        conditionRows(m_program->triggers, true, triggers);
        conditionRows(m_program->conditions, false, conditions);
        for (std::size_t i = 0; i < m_program->thenList.size(); ++i) {
            const auto &t = m_program->thenList[i];
            const QString text = t ? program_texts::actionText(m_session, *b, *t) : QString();
            // An action opens only if its class is known and its type is one of the numbers in
            // kActionKinds, 1 to 8.
            const bool openable = t && !dynamic_cast<const UnknownThen *>(t.get()) && t->type >= 1 && t->type <= 8;
            actions.append(
                {QString::number(i), {text, program_texts::actionPicture(t.get()), t ? t->delay : 0, openable}});
        }
    }
    m_triggers.setRows(std::move(triggers));
    m_conditions.setRows(std::move(conditions));
    m_actions.setRows(std::move(actions));
    emit changed();
}

// Works outside edit mode too. The new state is shown when programStateChanged arrives.
void ProgramEditor::toggle()
{
    const std::shared_ptr<Building> b = findBuilding(m_session, m_buildingId);
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (m_program && board)
        m_ops->changeState(*m_program, *board);
}

void ProgramEditor::edit()
{
    if (!m_program || m_editMode)
        return;
    m_editMode = true;
    emit changed();
}

// Changes the program object itself, not a copy, as the other edits do. That is why giving up the
// changes takes a reload from the board.
void ProgramEditor::rename(const QString &name)
{
    if (!m_program || !m_editMode)
        return;
    m_program->name = name;
    emit changed();
}

// True means the save was started; the result comes later through saved or saveFailed. save()
// stands last in the condition so that it runs only when everything before it holds.
bool ProgramEditor::done()
{
    const std::shared_ptr<Building> b = findBuilding(m_session, m_buildingId);
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (!m_program || !m_editMode || !board || !m_ops->save(m_program, board))
        return false;
    m_busy = true;
    emit changed();
    return true;
}

// Gives up the changes by loading the program from the board again, as no copy from before the
// edit is kept. Without a board it returns false and edit mode stays on.
bool ProgramEditor::close()
{
    const std::shared_ptr<Building> b = findBuilding(m_session, m_buildingId);
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (!m_program || !m_editMode || !board || !m_ops->load(m_program, board))
        return false;
    m_busy = true;
    emit changed();
    return true;
}

// Empty text covers every case without a record: no program, an index out of range, a null entry,
// or a record that throws while being written. A section other than Actions and Triggers is read
// as the conditions.
QString ProgramEditor::record(int section, int index) const
{
    if (!m_program || index < 0)
        return QString();
    try {
        if (section == Actions) {
            if (std::size_t(index) < m_program->thenList.size() && m_program->thenList[index])
                return actionJson(*m_program->thenList[index], m_program->id);
            return QString();
        }
        const auto &list = section == Triggers ? m_program->triggers : m_program->conditions;
        if (std::size_t(index) < list.size() && list[index])
            return dumped(list[index]->toJson());
    } catch (const std::exception &e) {
        qWarning().noquote() << "record not shown:" << e.what();
    }
    return QString();
}

// The text must be a whole record, since a new object takes the place of the old one and nothing
// is merged. Parsing and the range check both come before the change, so a false return leaves the
// program as it was.
bool ProgramEditor::replace(int section, int index, const QString &json)
{
    if (!m_program || !m_editMode || index < 0)
        return false;
    if (section == Actions) {
        const std::shared_ptr<Then> t = actionFrom(json);
        if (!t || std::size_t(index) >= m_program->thenList.size())
            return false;
        m_program->thenList[index] = t;
    } else {
        auto &list = section == Triggers ? m_program->triggers : m_program->conditions;
        const std::shared_ptr<SmartScenarioCondition> c = conditionFrom(json);
        if (!c || std::size_t(index) >= list.size())
            return false;
        list[index] = c;
    }
    update();
    return true;
}

// The new record goes last, so its index is the former count: added to two actions, it gets index
// 2.
bool ProgramEditor::append(int section, const QString &json)
{
    if (!m_program || !m_editMode)
        return false;
    if (section == Actions) {
        const std::shared_ptr<Then> t = actionFrom(json);
        if (!t)
            return false;
        m_program->thenList.push_back(t);
    } else {
        const std::shared_ptr<SmartScenarioCondition> c = conditionFrom(json);
        if (!c)
            return false;
        (section == Triggers ? m_program->triggers : m_program->conditions).push_back(c);
    }
    update();
    return true;
}

// Records after the removed one move down by one: with 1 removed, the former 2 becomes 1. Indexes
// a view took before the call are out of date after it.
void ProgramEditor::removeAt(int section, int index)
{
    if (!m_program || !m_editMode || index < 0)
        return;
    // Generic because actions and conditions are lists of different pointer types. An index past
    // the end removes nothing.
    auto erase = [index](auto &list) {
        if (std::size_t(index) < list.size())
            list.erase(list.begin() + index);
    };
    if (section == Actions)
        erase(m_program->thenList);
    else
        erase(section == Triggers ? m_program->triggers : m_program->conditions);
    update();
}

// Values that are not finite are refused first, because clamp() passes NaN through and turning
// that into an int is undefined. The rest is held between 0 and kMaxDelayMs and loses its
// fraction: -5 becomes 0, and 1500.9 becomes 1500 if the limit allows it.
void ProgramEditor::setDelay(int index, double ms)
{
    if (!m_program || !m_editMode || index < 0 || std::size_t(index) >= m_program->thenList.size() ||
        !m_program->thenList[index] || !std::isfinite(ms))
        return;
    m_program->thenList[index]->delay = int(std::clamp(ms, 0.0, double(kMaxDelayMs)));
    update();
}

// 0 is returned both for an action without delay and for an index that has no action.
int ProgramEditor::delayOf(int index) const
{
    if (!m_program || index < 0 || std::size_t(index) >= m_program->thenList.size() || !m_program->thenList[index])
        return 0;
    return m_program->thenList[index]->delay;
}

QString ProgramEditor::repeatJson() const
{
    return m_program ? dumped(m_program->repeat.toJson()) : QString();
}

bool ProgramEditor::hasRangeTime() const
{
    return m_program && m_program->hasRangeTimeCondition();
}

// Stricter than saveNew(): text that is no JSON object is refused here. fromJson() finishes before
// the assignment, so a throw leaves the old repetition in place.
bool ProgramEditor::setRepeat(const QString &json)
{
    const std::optional<Json> j = objectOf(json);
    if (!m_program || !m_editMode || !j)
        return false;
    try {
        m_program->repeat = Repeat::fromJson(*j);
    } catch (const std::exception &e) {
        qWarning().noquote() << "repetition not taken:" << e.what();
        return false;
    }
    update();
    return true;
}

// ---------------------------------------------------------------- selectors

ProgramKindCards::ProgramKindCards(QObject *parent) : ProgramKindCards(viewSession(), parent) {}

// Starts with no cards; the rows are first built when one of the setters changes a value.
ProgramKindCards::ProgramKindCards(Session &session, QObject *parent)
    : KeyedListModel({"type", "title", "picture"}, parent), m_session(session)
{
}

// The building decides which items exist, and with them which kinds can be offered, so the cards
// are rebuilt for every new id.
void ProgramKindCards::setBuildingId(int id)
{
    if (m_buildingId == id)
        return;
    m_buildingId = id;
    emit changed();
    update();
}

void ProgramKindCards::setActions(bool actions)
{
    if (m_actions == actions)
        return;
    m_actions = actions;
    emit changed();
    update();
}

// Matters for one card only, the remote key of the conditions (type 8). In action mode the flag
// has no effect on the rows.
void ProgramKindCards::setTrigger(bool trigger)
{
    if (m_trigger == trigger)
        return;
    m_trigger = trigger;
    emit changed();
    update();
}

// Takes nine tenths of the window up to 400 by 800: a window of 1000 by 700 gives 400 by 630.
QSizeF ProgramKindCards::dialogSize(QSizeF window)
{
    return {std::min(0.9 * window.width(), 400.0), std::min(0.9 * window.height(), 800.0)};
}

void ProgramKindCards::update()
{
    const std::shared_ptr<Building> b = findBuilding(m_session, m_buildingId);
    // False without a building, which leaves just the kinds that need nothing from it: the time
    // condition, or the items action.
    auto has = [&b](const std::function<bool(const Item &)> &test) { return b && hasItem(*b, test); };
    auto offered = [&](int type) -> bool {
        if (m_actions) {
            switch (type) {
            case 1: return b && !b->scenarios.empty();
            // An SMS and a call both go out through a GSM module, so they are offered or missing
            // together.
            case 2:
            case 5: return has(exactly<Gsm>);
            case 4: return true;
            case 3: return has(exactly<Security>);
            case 6:
            case 8: return has(exactly<MusicPlayer>);
            case 7:
                // Narrower than the remote key condition below, which accepts everything derived
                // from UniversalRemote; the action wants exactly one of these two classes.
                return has([](const Item &i) { return exactly<UniversalIRRemote>(i) || exactly<UniversalRFRemote>(i); });
            default: return false;
            }
        }
        switch (type) {
        case 1: return true;
        case 3: return has(exactly<PirSensor>);
        case 5: return has(exactly<QvKey>);
        case 9: return has(exactly<QvInput>);
        // OnOffItem is a base class, so this needs the cast: exactly() would miss the classes
        // derived from it.
        case 7: return has([](const Item &i) { return dynamic_cast<const OnOffItem *>(&i) != nullptr; });
        case 6: return has(exactly<Security>);
        case 10:
            // The class alone is not enough: hasAtLeastOne() must hold as well, or the card is
            // left out.
            return has([](const Item &i) {
                const auto *t = dynamic_cast<const Thermostat *>(&i);
                return exactly<Thermostat>(i) && t && t->hasAtLeastOne();
            });
        case 8:
            // Never offered for a condition: a key press is a moment, not a state.
            return m_trigger && has([](const Item &i) { return dynamic_cast<const UniversalRemote *>(&i) != nullptr; });
        case 12: return has(exactly<LuxMeter>);
        case 13: return has(exactly<MultiMeter>);
        case 14: return has(exactly<FireDetector>);
        default: return false;
        }
    };
    Rows rows;
    // The type number serves as the row key, which works because a number occurs once in each
    // table.
    auto add = [&](const Kind &k) {
        if (offered(k.type))
            rows.append({QString::number(k.type),
                         {k.type, m_session.text(k.titleKey), QString::fromLatin1(k.picture)}});
    };
    if (m_actions)
        for (const Kind &k : kActionKinds)
            add(k);
    else
        for (const Kind &k : kConditionKinds)
            add(k);
    setRows(std::move(rows));
}

// Gives a fresh record as text for the dialogs and adds it to no program. An action is written
// with an empty program id, as it belongs to none yet. An unknown type or a failure while writing
// gives an empty text.
QString ProgramKindCards::create(int type) const
{
    try {
        if (m_actions) {
            const std::shared_ptr<Then> t = newAction(type);
            return t ? actionJson(*t, QString()) : QString();
        }
        const std::shared_ptr<SmartScenarioCondition> c = newCondition(type);
        return c ? dumped(c->toJson()) : QString();
    } catch (const std::exception &e) {
        qWarning().noquote() << "new record not made:" << e.what();
        return QString();
    }
}

// ---------------------------------------------------------------- record fields

ProgramRecordFields::ProgramRecordFields(QObject *parent) : KeyedListModel({"value"}, parent) {}

QString ProgramRecordFields::json() const
{
    return m_json;
}

// The same text again is ignored, so a view that writes back what it has just read sets off no
// further signal. Text that is no record is kept but gives no rows.
void ProgramRecordFields::setJson(const QString &json)
{
    if (m_json == json)
        return;
    m_json = json;
    fill();
    emit jsonChanged();
}

// Only numbers and booleans become rows, booleans as 1 or 0, so that each value is a number.
// {"type": 3, "on": true, "level": 20, "name": "x"} gives on = 1 and level = 20; the name stays in
// the JSON without a row.
void ProgramRecordFields::fill()
{
    Rows rows;
    if (const std::optional<Json> j = objectOf(m_json))
        for (auto it = j->begin(); it != j->end(); ++it)
            if (it.key() != "type" && (it->is_number() || it->is_boolean()))
                rows.append({QString::fromStdString(it.key()),
                             {it->is_boolean() ? QVariant(it->get<bool>() ? 1 : 0) : QVariant(it->get<double>())}});
    setRows(std::move(rows));
}

// Changes an existing field and adds none. The whole record is parsed and written again, so fields
// that have no row are carried along.
void ProgramRecordFields::setValue(const QString &key, double value)
{
    std::optional<Json> j = objectOf(m_json);
    const std::string k = key.toStdString();
    // The kind is not the dialog's to change.
    if (!j || k == "type" || !j->contains(k) || !std::isfinite(value))
        return;
    Json &field = (*j)[k];
    // The field keeps its JSON type: for 21.5 a boolean becomes true, an integer 22, and a real
    // number stays 21.5. Integers have to be tested before is_number(), which is true for them as
    // well and would store them as reals.
    if (field.is_boolean())
        field = value != 0;
    else if (field.is_number_integer())
        field = qint64(std::llround(value));
    else if (field.is_number())
        field = value;
    else
        return;
    m_json = dumped(*j);
    fill();
    emit jsonChanged();
}
