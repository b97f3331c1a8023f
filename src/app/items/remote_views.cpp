/*
 * Finds, lists, operates and changes the remotes stored in a building's library, and learns single
 * keys. Remotes are kept there as JSON records; findRemote() parses one into a private copy, so a
 * change to it lasts only once store() writes it back. RemoteGridRows and RemotePadRows turn the
 * lists made by RemoteViews into keyed models. KeyLearning takes a copy in begin(), from the
 * library or from an open RemoteEditorSession, applies captured codes to it, and passes a changed
 * copy back in stop(), which its destructor also calls.
 */
#include "remote_views.h"
#include "toolkit/view_session.h"
#include "services/session.h"

#include "remote_captures.h"
#include "remote_editor_views.h"

#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/universal_remote/remotes/ir/ur_key_learning.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/user.h"
#include "services/auth.h"
#include "widgets/tile_marks.h"

#include <QDebug>
#include <QQmlEngine>

#include <array>

namespace {
// Null for a null object, for one without an item and for an item of another kind, so callers need
// a single test.
std::shared_ptr<UniversalRemote> transmitterOf(ItemObject *object)
{
    return object ? std::dynamic_pointer_cast<UniversalRemote>(object->item()) : nullptr;
}

// The result points into r: it is valid only while r lives and its rows, layouts and keys are not
// resized or replaced. An index outside its list, negative ones included, gives null.
URKey *keyAt(URRemote &r, int row, int layout, int key)
{
    if (row < 0 || std::size_t(row) >= r.rows.size())
        return nullptr;
    auto &layouts = r.rows[std::size_t(row)].layouts;
    if (layout < 0 || std::size_t(layout) >= layouts.size())
        return nullptr;
    auto &keys = layouts[std::size_t(layout)].keys;
    if (key < 0 || std::size_t(key) >= keys.size())
        return nullptr;
    return &keys[std::size_t(key)];
}

// Writes the whole record, not just the changed field. If the building is gone by now, nothing is
// written and the caller is not told.
void store(Session &session, int buildingId, const URRemote &r)
{
    if (auto b = RemoteViews::building(session, buildingId))
        b->remotes.saveRemote(r.toJson());
}
} // namespace

// Searches only the signed-in user's buildings and skips null entries. The shared pointer returned
// keeps the building alive while the caller works with it.
std::shared_ptr<Building> RemoteViews::building(Session &session, int buildingId)
{
    const std::shared_ptr<User> &user = session.auth().user();
    if (!user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == buildingId)
            return b;
    return nullptr;
}

std::optional<URRemote> RemoteViews::findRemote(Session &session, int buildingId, const QString &remoteId)
{
    const std::shared_ptr<Building> b = building(session, buildingId);
    if (!b || !b->remotes.remotes)
        return std::nullopt;
    for (const Json &record : *b->remotes.remotes) {
        // The id is read from the raw record, so only the matching one is parsed and a broken
        // record elsewhere cannot disturb the search.
        if (BuildingRemotes::remoteId(record) != remoteId)
            continue;
        try {
            return URRemote::fromJson(record);
        } catch (const std::exception &e) {
            qWarning().noquote() << "remote" << remoteId << "not readable:" << e.what();
            // The first record with the id decides: if it does not read, the search ends here,
            // even when a second one with the same id follows.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Being signed out counts as being a guest, so code that writes needs only this one test.
bool RemoteViews::guest() const
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    return !user || user->guest;
}

QVariantList RemoteViews::remotesOf(ItemObject *transmitter) const
{
    QVariantList out;
    const auto t = transmitterOf(transmitter);
    const std::shared_ptr<Building> b = t ? t->getBuilding() : nullptr;
    if (!b || !b->remotes.remotes)
        return out;
    for (const Json &record : *b->remotes.remotes) {
        // The try sits inside the loop, so an unreadable record costs only its own tile and those
        // after it are still read.
        try {
            const URRemote r = URRemote::fromJson(record);
            if (r.itemId != t->id)
                continue;
            out.push_back(QVariantMap{{"id", r.id}, {"name", r.name}, {"viewType", r.viewType},
                                      {"picture", urremote::iconImage(r.viewType)},
                                      {"buildingId", b->id}});
        } catch (const std::exception &) {
            // a remote that does not read is not listed
        }
    }
    return out;
}

RemoteGridRows::RemoteGridRows(QObject *parent) : KeyedListModel({"remote"}, parent) {}

// Compares the object alone: setting the same transmitter again does not read the library, so a
// library change has to be followed by update(). The rows are ready before transmitterChanged() is
// emitted.
void RemoteGridRows::setTransmitter(ItemObject *transmitter)
{
    if (m_transmitter == transmitter)
        return;
    m_transmitter = transmitter;
    update();
    emit transmitterChanged();
}

// Rows are keyed by remote id rather than by position, so a remote that moves or gets another name
// is still the same row to the list.
void RemoteGridRows::update()
{
    Rows rows;
    for (const QVariant &remote : RemoteViews().remotesOf(m_transmitter))
        rows.append({remote.toMap().value(QStringLiteral("id")).toString(), {remote}});
    // A library that lists a remote twice still shows each record.
    makeKeysUnique(rows);
    setRows(std::move(rows));
}

RemotePadRows::RemotePadRows(QObject *parent) : KeyedListModel({"cells"}, parent) {}

// Each of the two setters reloads by itself, so setting the building and then the remote runs
// update() twice; only the second run sees both new values.
void RemotePadRows::setBuildingId(int buildingId)
{
    if (m_buildingId == buildingId)
        return;
    m_buildingId = buildingId;
    update();
    emit remoteChanged();
}

void RemotePadRows::setRemoteId(const QString &remoteId)
{
    if (m_remoteId == remoteId)
        return;
    m_remoteId = remoteId;
    update();
    emit remoteChanged();
}

void RemotePadRows::update()
{
    const QVariantList pad = RemoteViews().pad(m_buildingId, m_remoteId);
    Rows rows;
    rows.reserve(pad.size());
    // Here the key is just the position. If row 1 of three goes away, the keys 0, 1, 2 become 0, 1
    // and the former last row is shown under key 1, unlike in the editor, where a row keeps its
    // key.
    for (qsizetype i = 0; i < pad.size(); ++i)
        rows.append({QString::number(i), {pad[i].toMap().value(QStringLiteral("cells"))}});
    setRows(std::move(rows));
}

QVariantList RemoteViews::iconChoices(bool radio, bool airConditioner) const
{
    QVariantList out;
    for (int viewType : urremote::iconChoices(radio, airConditioner))
        out << viewType;
    return out;
}

// The cast drops other items and null entries alike. The building's item order is kept, and
// firstTransmitter() relies on it for its choice.
QVariantList RemoteViews::transmitters(int buildingId) const
{
    QVariantList out;
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    if (!b)
        return out;
    for (const auto &item : b->items) {
        const auto t = std::dynamic_pointer_cast<UniversalRemote>(item);
        if (!t)
            continue;
        out.push_back(QVariantMap{{"itemId", t->id}, {"title", t->title()},
                                  {"radio", t->kind() == ItemTypes::UniversalRFRemote}});
    }
    return out;
}

// Gives the same cell maps as RemoteEditorSession::rows(), but without freeFlex and the separate
// layouts list. An unknown remote gives an empty pad.
QVariantList RemoteViews::pad(int buildingId, const QString &remoteId) const
{
    QVariantList rows;
    const std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    if (!r)
        return rows;
    for (const URRow &row : r->rows) {
        QVariantList cells;
        for (const RowCell &c : row.cells()) {
            QVariantMap cell{{"share", c.share}, {"layout", c.layout}};
            // A cell with a negative number has no layout and gets neither type nor keys. The test
            // also guards the cast below, which would turn -1 into a huge index.
            if (c.layout >= 0) {
                const URLayout &l = row.layouts[std::size_t(c.layout)];
                cell["type"] = l.kind() ? l.type : URLayout::defaultType();
                QVariantList keys;
                for (std::size_t k = 0; k < l.keys.size(); ++k)
                    keys.push_back(QVariantMap{{"index", int(k)}, {"tag", urkey::name(l.keys[k].tag)},
                                               {"hasCode", !l.keys[k].data.empty()}});
                cell["keys"] = keys;
            }
            cells.push_back(cell);
        }
        rows.push_back(QVariantMap{{"align", urremote::name(row.align)}, {"cells", cells}});
    }
    return rows;
}

QString RemoteViews::remoteName(int buildingId, const QString &remoteId) const
{
    const std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    return r ? r->name : QString();
}

// An unknown remote reports 0, and control() passes that on to controlFor() like any other view
// type.
int RemoteViews::remoteViewType(int buildingId, const QString &remoteId) const
{
    const std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    return r ? r->viewType : 0;
}

QString RemoteViews::dialogFor(int viewType)
{
    struct ControlView
    {
        urremote::RemoteControl control;
        const char *dialog;
    };
    static constexpr std::array<ControlView, 2> views = {{
        {urremote::RemoteControl::KeyPad, "IRRemoteDialog"},
        {urremote::RemoteControl::AirConditioner, "ACDialog"},
    }};
    const urremote::RemoteControl control = urremote::remoteControl(viewType);
    for (const ControlView &view : views)
        if (view.control == control)
            return QString::fromLatin1(view.dialog);
    // A control missing from the table opens the first entry's dialog, so the key pad has to stay
    // first. A new kind of control needs a row here and a case in controlFor().
    return QString::fromLatin1(views.front().dialog);
}

RemoteViews::Control RemoteViews::control(int buildingId, const QString &remoteId) const
{
    return controlFor(remoteViewType(buildingId, remoteId));
}

RemoteViews::Control RemoteViews::controlFor(int viewType)
{
    // The key pad case breaks out to the final return, which also catches a value without a case,
    // in line with the fallback in dialogFor().
    switch (urremote::remoteControl(viewType)) {
    case urremote::RemoteControl::AirConditioner:
        return AirConditioner;
    case urremote::RemoteControl::KeyPad:
        break;
    }
    return KeyPad;
}

bool RemoteViews::inScene(int buildingId, const QString &remoteId) const
{
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    return b && TileMarks::remoteInScene(*b, remoteId);
}

bool RemoteViews::removeFromScene(int buildingId, const QString &remoteId)
{
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    return b && TileMarks::removeRemote(*b, remoteId);
}

bool RemoteViews::hasTransmitter(int buildingId, const QString &remoteId) const
{
    const std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    return r && b && r->getRemote(*b);
}

// Answers "sent" when a code went out, "learning" when the key had none and learning was started,
// and an empty string when nothing was done.
QString RemoteViews::press(int buildingId, const QString &remoteId, int row, int layout, int key,
                           bool longPress)
{
    std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    if (!r || !b)
        return {};
    const std::shared_ptr<UniversalRemote> t = r->getRemote(*b);
    // k points into the local copy *r, so r must stay unchanged until the code has been sent.
    URKey *k = keyAt(*r, row, layout, key);
    if (!t || !k)
        return {};
    // A key without a code cannot be sent, so pressing it starts learning instead. Only this
    // branch is closed to guests; they can still send keys that have a code.
    if (k->data.empty()) {
        if (guest())
            return {};
        // The callback takes the ids and indices by value, because r and k are locals that may be
        // gone when the confirmation arrives.
        t->startKeyLearning(*r, this, [this, buildingId, remoteId, row, layout, key] {
            emit learningConfirmed(buildingId, remoteId, row, layout, key);
        });
        return QStringLiteral("learning");
    }
    UniversalRemote::SendOptions o;
    o.keyId = k->id;
    o.v = k->v;
    o.remoteId = r->numericId();
    o.longClicked = longPress;
    t->sendCode(*r, k->data, r->isRaw, o);
    return QStringLiteral("sent");
}

bool RemoteViews::bind(int buildingId, const QString &remoteId, int itemId)
{
    if (guest())
        return false;
    std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    if (!r)
        return false;
    // remotesOf() matches records by this number, so the remote moves to the new transmitter's
    // list once the record is stored.
    r->itemId = itemId;
    store(m_session, buildingId, *r);
    return true;
}

int RemoteViews::progress(ItemObject *transmitter) const
{
    const auto t = transmitterOf(transmitter);
    return t ? t->progress : 0;
}

bool RemoteViews::isRadio(ItemObject *transmitter) const
{
    const std::shared_ptr<Item> item = transmitter ? transmitter->item() : nullptr;
    return item && item->kind() == ItemTypes::UniversalRFRemote;
}

// The id comes from the transmitter actually found, not from the record's itemId, so a binding
// that leads to no transmitter gives 0.
int RemoteViews::transmitterId(int buildingId, const QString &remoteId) const
{
    const std::optional<URRemote> r = findRemote(m_session, buildingId, remoteId);
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    const std::shared_ptr<UniversalRemote> t = r && b ? r->getRemote(*b) : nullptr;
    return t ? t->id : 0;
}

// The version returned is the one held right after both calls. A later change shows in
// libraryVersion(), which a view can compare with this number.
int RemoteViews::openList(int buildingId)
{
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    if (!b)
        return 0;
    UniversalRemote::requestNetDevices(*b);
    refresh(buildingId);
    return int(b->remotes.version);
}

void RemoteViews::refresh(int buildingId)
{
    if (const std::shared_ptr<Building> b = building(m_session, buildingId))
        b->remotes.checkRemotesVersion();
}

int RemoteViews::libraryVersion(int buildingId) const
{
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    return b ? int(b->remotes.version) : 0;
}

int RemoteViews::firstTransmitter(int buildingId) const
{
    const QVariantList all = transmitters(buildingId);
    return all.isEmpty() ? 0 : all.first().toMap().value(QStringLiteral("itemId")).toInt();
}

// Builds the record and returns it as text without storing it; a RemoteEditorSession can take it
// as remoteJson. A library not yet present is passed to create() as an empty one.
QString RemoteViews::newRemote(int buildingId, int itemId, const QString &name) const
{
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    if (!b || guest())
        return {};
    const auto t = std::dynamic_pointer_cast<UniversalRemote>(b->findItem(itemId));
    if (!t)
        return {};
    URRemote r = URRemote::create(buildingId, itemId, name, t->region_id,
                                  b->remotes.remotes ? *b->remotes.remotes : std::vector<Json>{});
    // The transmitter's kind sets the remote's type. A radio remote also starts with deepLearn on,
    // which KeyLearning later passes to setLearn(), and with view type 19; an infrared one keeps
    // what create() chose for both.
    if (t->kind() == ItemTypes::UniversalRFRemote) {
        r.type = RemoteType::RF;
        r.deepLearn = true;
        r.viewType = 19;
    } else {
        r.type = RemoteType::IR;
    }
    return QString::fromStdString(json::dump(r.toJson()));
}

bool RemoteViews::deleteRemote(int buildingId, const QString &remoteId)
{
    const std::shared_ptr<Building> b = building(m_session, buildingId);
    if (!b || guest() || !b->remotes.remotes)
        return false;
    for (const Json &record : *b->remotes.remotes)
        if (BuildingRemotes::remoteId(record) == remoteId) {
            // record refers into the list that this call changes, so the loop must end here
            // instead of moving on to the next element. If the id occurs twice, only the first
            // record is passed on.
            b->remotes.deleteRemotes({record});
            return true;
        }
    return false;
}

// ----- Learning one key -----

KeyLearning::~KeyLearning() { stop(); }

// Resolved anew on each call, so a transmitter that disappears while a key is being learned gives
// null rather than a stale object.
std::shared_ptr<UniversalRemote> KeyLearning::transmitter() const
{
    const std::shared_ptr<Building> b = RemoteViews::building(m_session, m_buildingId);
    return b && m_remote ? m_remote->getRemote(*b) : nullptr;
}

// Looked up on each use instead of being stored: begin() replaces m_remote, and a kept pointer
// would then dangle.
URKey *KeyLearning::keyOf() { return m_remote ? keyAt(*m_remote, m_row, m_layout, m_key) : nullptr; }

bool KeyLearning::hasCode() const
{
    // keyAt() wants a remote it may change, hence the cast; the key is only read here, so the
    // method stays const in effect.
    auto *self = const_cast<KeyLearning *>(this);
    const URKey *k = self->keyOf();
    return k && !k->data.empty();
}

int KeyLearning::version() const
{
    auto *self = const_cast<KeyLearning *>(this);
    const URKey *k = self->keyOf();
    return k ? k->v : 0;
}

bool KeyLearning::begin()
{
    auto *editor = qobject_cast<RemoteEditorSession *>(m_editor.data());
    // Remembered apart from m_editor, which can become null later. stop() needs it to tell an
    // editor that has closed from one that was never there.
    m_forEditor = editor != nullptr;
    m_remote = editor ? editor->workingCopy() : RemoteViews::findRemote(m_session, m_buildingId, m_remoteId);
    const auto t = transmitter();
    if (!t || !keyOf())
        return false;
    // A key without a code waits for one at once; a key that has one keeps it until learnAgain()
    // is confirmed.
    m_learning = !hasCode();
    // Ends the listening of an earlier begin(), so that a capture is not handled twice.
    remote_captures::end(m_capture);
    m_capture = remote_captures::listen(t, this, [this](const Json &data, const std::vector<int> &codes) { captured(data, codes); });
    emit changed();
    return true;
}

void KeyLearning::captured(const Json &data, const std::vector<int> &codes)
{
    URKey *k = keyOf();
    if (!k || !m_remote)
        return;
    const CaptureResult result = acceptCapture(*m_remote, *k, m_learning, data, codes);
    // m_learning stays as it was, so the user can simply press another button after the message.
    if (result == CaptureResult::FormatMismatch) {
        viewSession().snackbar().show(QStringLiteral("اخطار"),
                                      QStringLiteral("فرمت اطلاعات دکمه فشرده شده با بقیه دکمه های ریموت همخوانی ندارد"));
        emit formatMismatch();
        return;
    }
    if (result == CaptureResult::Stored) {
        // One stored capture ends the learning; learnAgain() turns it on for the next. m_dirty
        // makes stop() pass the copy on, as nothing is written to the library before that.
        m_learning = false;
        m_dirty = true;
        emit changed();
    }
}

// Only the flag changes. The capture listener and the request sent by learnAgain() remain in force
// until stop().
void KeyLearning::cancel()
{
    m_learning = false;
    emit changed();
}

void KeyLearning::learnAgain()
{
    const auto t = transmitter();
    if (!t || !m_remote)
        return;
    // Drops the connection of an earlier call, so two calls do not handle each report twice.
    disconnect(m_learnMode);
    // Connected before setLearn() below, so that the answer cannot be missed. m_learning turns on
    // only with the board's report, not with the request.
    m_learnMode = connect(t.get(), &UniversalRemote::learnModeReported, this, [this](const Json &report) {
        if (!report.is_object())
            return;
        // The key is tested first because reading a missing key from a const JSON object is not
        // allowed.
        const Json *e = report.contains("enable") ? &report["enable"] : nullptr;
        // Both true and the integer 1 count as enabled; false, 0, 2 or the text "1" are ignored
        // and leave m_learning alone.
        if (e && ((e->is_boolean() && e->get<bool>()) || (e->is_number_integer() && e->get<int>() == 1))) {
            m_learning = true;
            emit changed();
        }
    });
    t->setLearn(*m_remote, true, m_remote->deepLearn);
}

void KeyLearning::testCode()
{
    const auto t = transmitter();
    URKey *k = keyOf();
    // keyOf() is null without a remote, so this test also covers the use of *m_remote below. The
    // code sent is the copy's, so a newly learned one can be tried before it is stored.
    if (!t || !k || k->data.empty())
        return;
    UniversalRemote::SendOptions o;
    o.test = true;
    t->sendCode(*m_remote, k->data, m_remote->isRaw, o);
}

// Clears the code in the copy only; the library or the editor hears of it in stop(). After that
// hasCode() is false, but learning does not start by itself.
void KeyLearning::deleteCode()
{
    if (URKey *k = keyOf()) {
        k->data.clear();
        m_dirty = true;
        emit changed();
    }
}

void KeyLearning::stop()
{
    // Runs once: a view may call this and the destructor calls it again. Without a copy from
    // begin() there is nothing to end or hand over.
    if (m_stopped || !m_remote)
        return;
    m_stopped = true;
    remote_captures::end(m_capture);
    disconnect(m_learnMode);
    // Switches learn mode off even if no code was captured, as the board would otherwise be left
    // in it.
    if (const auto t = transmitter())
        t->setLearn(*m_remote, false, m_remote->deepLearn);
    if (m_dirty) {
        // An open editor gets the copy and stores it only with its own save(). If the editor has
        // closed meanwhile, the code is dropped, because unsaved edits must leave no trace.
        // Without an editor the copy goes straight to the library.
        if (auto *editor = qobject_cast<RemoteEditorSession *>(m_editor.data()))
            editor->takeLearned(*m_remote);
        else if (!m_forEditor)
            store(m_session, m_buildingId, *m_remote);
    }
}
