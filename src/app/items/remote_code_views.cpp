/*
 * Backs the dialogs that choose, test, edit and teach remote-control codes. The session objects
 * wrap a model or the code database: a call changes the model or sends a request, changed() has
 * the bindings read again, and a further signal such as done or notSaved reports the outcome.
 * Views hold records as QVariant and the models hold them as Json, with toVariant() and
 * fromVariant() in between. Sessions that learn codes listen to a transmitter and stop on
 * release() or in their destructor. The steps at the end keep no session: they take a remote as
 * JSON text and give back the changed text, or save it.
 */
#include "remote_code_views.h"

#include <QHash>
#include "toolkit/view_session.h"
#include "services/session.h"

#include "remote_captures.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/remote_code_cloud.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace remote_code_views {

// The value passes from one JSON library to the other as text. It is wrapped in an array of one
// because QJsonDocument expects an array or object at the top: a bare 5 travels as [5] and comes
// out as 5.
QVariant toVariant(const Json &j)
{
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(Json::array({j}))));
    return d.array().first().toVariant();
}

// The way back, with the same wrapping. Text that cannot be parsed gives a default Json instead of
// an error, so a caller that needs an object has to test for one.
Json fromVariant(const QVariant &v)
{
    const QByteArray text = QJsonDocument(QJsonArray{QJsonValue::fromVariant(v)}).toJson(QJsonDocument::Compact);
    const std::optional<Json> j = json::parse(text.toStdString());
    return j && j->is_array() && !j->empty() ? (*j)[0] : Json();
}

bool isAdmin(Session &session)
{
    const std::shared_ptr<User> &u = session.auth().user();
    return u && u->isAdminRole();
}

bool canEdit(Session &session) { return UniversalRemote::hasAccessToEdit(session.auth().user().get()); }

} // namespace remote_code_views

namespace {

QVariantList rcVariantList(const std::vector<Json> &list)
{
    QVariantList out;
    for (const Json &j : list)
        out << remote_code_views::toVariant(j);
    return out;
}

// The database's records {id, name, ...} as rows keyed by id: the id, the
// name as text ("" without one), then `withRecord` the record itself.
KeyedListModel::Rows rcRows(const QVariantList &records, bool withRecord)
{
    KeyedListModel::Rows rows;
    for (const QVariant &v : records) {
        const QVariantMap m = v.toMap();
        const QVariant id = m.value(QStringLiteral("id"));
        // toInt() gives 0 for an id that is missing or no number, so such a record still makes a
        // row.
        QVariantList values{id.toInt(), m.value(QStringLiteral("name")).toString()};
        if (withRecord)
            values << v;
        // The key is the id as text: a record with id 7 has the key "7" and the value 7.
        rows.append({id.toString(), values});
    }
    // The database's lists are not checked for repeats; each record still shows.
    KeyedListModel::makeKeysUnique(rows);
    return rows;
}

// Entries that are not JSON objects are left out, so the result can be shorter than the list given
// and its indexes need not match.
std::vector<Json> rcJsonList(const QVariantList &list)
{
    std::vector<Json> out;
    for (const QVariant &v : list) {
        Json j = remote_code_views::fromVariant(v);
        if (j.is_object())
            out.push_back(std::move(j));
    }
    return out;
}

// Null when no object is set, when it has been destroyed (the QPointer clears itself) and when its
// item is no transmitter.
std::shared_ptr<UniversalRemote> rcTransmitterOf(const QPointer<ItemObject> &object)
{
    return object ? std::dynamic_pointer_cast<UniversalRemote>(object->item()) : nullptr;
}

void rcNotSavedMessage()
{
    viewSession().snackbar().show(viewSession().text("rcWarning"),
                                  viewSession().text("rcNotSaved"));
}

} // namespace

// ----- Device types and brands -----

IRDeviceList::IRDeviceList(QObject *parent) : QObject(parent), m_devices({"deviceId", "name"}) {}

void IRDeviceList::load()
{
    m_loading = true;
    emit changed();
    // The test taken here is asked again when the answer arrives. show() moves m_generation on in
    // between, which makes the late answer fail it.
    const auto alive = current();
    remote_code_cloud::getDevices(viewSession(), this, [this, alive](remote_code_cloud::Outcome o, const Json &reply) {
        if (!alive() || o != remote_code_cloud::Outcome::Ok)
            return;
        const auto it = reply.find("devices");
        // A reply without a "devices" array empties the list instead of leaving the rows of
        // before.
        m_devices.setRows(rcRows(it != reply.end() && it->is_array() ? rcVariantList({it->begin(), it->end()}) : QVariantList{}, false));
        m_loading = false;
        emit changed();
    });
}

void IRDeviceList::show(const QVariantList &devices)
{
    ++m_generation; // a load under way is dropped
    m_devices.setRows(rcRows(devices, false));
    m_loading = false;
    emit changed();
}

IRBrandList::IRBrandList(QObject *parent) : QObject(parent), m_brands({"brandId", "name", "record"}) {}

void IRBrandList::show(const QVariantList &brands)
{
    ++m_generation;
    m_brands.setRows(rcRows(brands, true));
    m_loading = false;
    emit changed();
}

void IRBrandList::load()
{
    m_loading = true;
    emit changed();
    const auto alive = current();
    remote_code_cloud::getBrands(viewSession(), this, m_deviceId, [this, alive](remote_code_cloud::Outcome o, const Json &reply) {
        if (!alive() || o != remote_code_cloud::Outcome::Ok)
            return;
        const auto it = reply.find("brands");
        // The whole record goes into the row, because rename() takes the brand's id from it.
        m_brands.setRows(rcRows(it != reply.end() && it->is_array() ? rcVariantList({it->begin(), it->end()}) : QVariantList{}, true));
        m_loading = false;
        emit changed();
    });
}

// After a save the list is fetched again rather than patched, so a new brand appears with the id
// the database gave it.
void IRBrandList::reloadIf(bool saved)
{
    if (saved) {
        load();
    } else {
        rcNotSavedMessage();
        emit notSaved();
    }
}

void IRBrandList::add(const QString &name)
{
    if (!admin())
        return;
    const auto alive = current();
    // An id of 0 stands for a new brand. rename() uses the same call with the id of an existing
    // one.
    remote_code_cloud::setBrand(viewSession(), this, name, 0, [this, alive](bool saved) {
        if (alive())
            reloadIf(saved);
    });
}

void IRBrandList::rename(int index, const QString &name)
{
    if (!admin() || index < 0 || index >= m_brands.count())
        return;
    const int id = IRBrandTester::idOf(remote_code_views::fromVariant(m_brands.value(index, QStringLiteral("record"))));
    // Since 0 asks for a new brand in add(), a record without a usable id has to stop here, or the
    // rename would add a brand.
    if (id <= 0)
        return;
    const auto alive = current();
    remote_code_cloud::setBrand(viewSession(), this, name, id, [this, alive](bool saved) {
        if (alive())
            reloadIf(saved);
    });
}

// ----- Brand tester -----

QVariantMap IRBrandTesterSession::brand() const { return remote_code_views::toVariant(m_tester.brand).toMap(); }

// Editing access is measured against the session's clock.
bool IRBrandTesterSession::editingEnabled() const { return m_tester.editingEnabled(m_session.clock().now()); }

void IRBrandTesterSession::setBrand(const QVariantMap &brand)
{
    m_tester.brand = remote_code_views::fromVariant(brand);
    emit changed();
}

QString IRBrandTesterSession::frameName() const
{
    if (!m_tester.frame)
        return {};
    const auto it = m_tester.frame->find("name");
    return it != m_tester.frame->end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                          : QString();
}

IRBrandTesterSession::IRBrandTesterSession(QObject *parent) : QObject(parent)
{
    // Qt runs the slots of a signal in the order they were connected. This connection is made in
    // the constructor, so handlers connected later find the frame rows already rebuilt.
    connect(this, &IRBrandTesterSession::changed, this, &IRBrandTesterSession::refreshFrames);
}

void IRBrandTesterSession::refreshFrames()
{
    // A frame id the database repeats still gets its row, so that a row is
    // always the frame of its index.
    QList<ChoiceListModel::Choice> rows;
    QHash<int, int> seen;
    for (const Json &frame : m_tester.frames) {
        const int id = IRBrandTester::idOf(frame);
        // Counts how often the id has come up so far: the first frame with id 7 keeps the key "7",
        // the second gets "7#2" and the third "7#3".
        const int repeat = ++seen[id];
        const auto name = frame.find("name");
        rows.append({repeat == 1 ? QString::number(id) : QStringLiteral("%1#%2").arg(id).arg(repeat),
                     name != frame.end() && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString()});
    }
    m_frames.setChoices(rows);
}

std::shared_ptr<UniversalRemote> IRBrandTesterSession::transmitter() const { return rcTransmitterOf(m_transmitter); }

void IRBrandTesterSession::load()
{
    // changed() goes out twice: at once, for the state the request leaves behind, and again when
    // the tester calls back.
    m_tester.getFrames(viewSession(), [this] { emit changed(); });
    emit changed();
}

void IRBrandTesterSession::show(const QVariantMap &reply)
{
    m_tester.applyFrames(remote_code_views::fromVariant(reply));
    // No request of this object is behind the reply, so the flag is cleared by hand. Left set, it
    // would make worked(), notWorked() and edit() return without doing anything.
    m_tester.loading = false;
    emit changed();
}

bool IRBrandTesterSession::power()
{
    const auto t = transmitter();
    if (!t)
        return false;
    const std::optional<Json> b = m_tester.takeTestButton();
    if (!b)
        return false;
    const auto data = b->find("data");
    const auto freq = b->find("frequency");
    // A record whose "data" is not text sends nothing and gives false. One whose frequency is
    // missing or not a whole number is sent with 38000.
    return data != b->end() && data->is_string()
        && t->sendCodeRaw(QString::fromStdString(data->get<std::string>()),
                          freq != b->end() && freq->is_number_integer() ? freq->get<int>() : 38000);
}

void IRBrandTesterSession::worked()
{
    // done needs a frame to hand over, so there must be one. While a request is under way, a
    // second press would start another.
    if (m_tester.loading || !m_tester.frame)
        return;
    m_tester.getButtons(viewSession(), [this](bool ok) {
        // Sent for either outcome and before its signal, so that handlers of done and
        // buttonsNotLoaded find the bindings already refreshed.
        emit changed();
        if (!ok) {
            viewSession().snackbar().show(viewSession().text("rcWarning"),
                                          viewSession().text("rcButtonsNotLoaded"));
            emit buttonsNotLoaded();
            return;
        }
        emit done(rcVariantList(m_tester.buttons), remote_code_views::toVariant(*m_tester.frame).toMap(),
                  m_tester.isAC());
    });
    emit changed();
}

void IRBrandTesterSession::notWorked()
{
    if (m_tester.loading)
        return;
    // When there is no further frame to try, the selection has not moved, so notFound goes out in
    // place of changed().
    if (m_tester.selectNextFrame())
        emit changed();
    else
        emit notFound();
}

void IRBrandTesterSession::gotoFrame(int index)
{
    if (m_tester.gotoFrame(index))
        emit changed();
}

// The common end of adding, renaming and setting access. changed() is sent after a failure too, so
// that the view leaves its waiting state, and notSaved comes last, when the bindings are up to
// date.
void IRBrandTesterSession::afterChange(bool saved)
{
    if (!saved)
        rcNotSavedMessage();
    emit changed();
    if (!saved)
        emit notSaved();
}

void IRBrandTesterSession::addFrame(const QString &name)
{
    if (!admin())
        return;
    m_tester.addFrame(viewSession(), name, [this](bool saved) { afterChange(saved); });
}

void IRBrandTesterSession::renameFrame(const QString &name)
{
    if (!admin())
        return;
    m_tester.renameFrame(viewSession(), name, [this](bool saved) { afterChange(saved); });
}

void IRBrandTesterSession::setAccess(bool active)
{
    if (!admin())
        return;
    m_tester.setEditingAccess(viewSession(), active, [this](bool saved) { afterChange(saved); });
}

void IRBrandTesterSession::edit()
{
    // canEdit() is about the user, while editingEnabled() is about the brand's access at the
    // present time of the session's clock. Both must hold.
    if (!canEdit() || !editingEnabled() || m_tester.loading)
        return;
    m_tester.getButtons(viewSession(), [this](bool ok) {
        emit changed();
        if (ok)
            emit editReady(m_tester.frameId(), rcVariantList(m_tester.buttons));
        else
            emit buttonsNotLoaded();
    });
    emit changed();
}

// ----- Air-conditioner brand editor -----

IRACBrandEditorSession::~IRACBrandEditorSession() { release(); }

QVariantList IRACBrandEditorSession::buttons() const { return rcVariantList(m_model.buttons); }

void IRACBrandEditorSession::setButtons(const QVariantList &buttons)
{
    m_model = IRACBrandEditorModel(rcJsonList(buttons));
    // Raised where the set of buttons changes, but not in capturePower(), which only sets a flag.
    // codeExists() takes arguments and cannot be a property, so this counter is what tells that
    // its answers may differ.
    ++m_revision;
    emit changed();
}

std::shared_ptr<UniversalRemote> IRACBrandEditorSession::transmitter() const { return rcTransmitterOf(m_transmitter); }

void IRACBrandEditorSession::remoteCapturer()
{
    // The old connection ends first, so that a second call does not make each code arrive twice.
    // Without a transmitter, listen() gives an empty connection and nothing is heard.
    remote_captures::end(m_capture);
    m_capture = remote_captures::listen(transmitter(), this, [this](const Json &, const std::vector<int> &codes) { captured(codes); });
}

void IRACBrandEditorSession::release() { remote_captures::end(m_capture); }

void IRACBrandEditorSession::captured(const std::vector<int> &codes)
{
    // A code the model does not take leaves the revision as it is and sends no signal.
    if (m_model.capture(codes)) {
        ++m_revision;
        emit changed();
    }
}

void IRACBrandEditorSession::capturePower()
{
    // Only the flag is set here. The code itself comes later through captured(), which needs
    // remoteCapturer() to have been called.
    m_model.capturingPower = true;
    emit changed();
}

void IRACBrandEditorSession::deletePower()
{
    m_model.removePower();
    ++m_revision;
    emit changed();
}

bool IRACBrandEditorSession::codeExists(bool swing, int mode, int fan) const
{
    return m_model.codeExists(swing, ACMode(mode), ACFan(fan));
}

void IRACBrandEditorSession::deleteCombination(bool swing, int mode, int fan)
{
    m_model.removeCombination(swing, ACMode(mode), ACFan(fan));
    ++m_revision;
    emit changed();
}

void IRACBrandEditorSession::applyLearned(bool swing, int mode, int fan, const QVariantList &learned)
{
    m_model.applyLearned(swing, ACMode(mode), ACFan(fan), rcJsonList(learned));
    ++m_revision;
    emit changed();
}

void IRACBrandEditorSession::save()
{
    // The answer can come after the editor is closed. The QPointer is then null, and it has to be
    // tested before anything of the editor is used.
    remote_code_cloud::setButtons(viewSession(), this, m_frameId, m_model.saveBody(), [self = QPointer<IRACBrandEditorSession>(this)](bool ok) {
        if (!self)
            return;
        if (ok) {
            emit self->saved();
        } else {
            rcNotSavedMessage();
            emit self->notSaved();
        }
    });
}

// ----- Air-conditioner brand learner -----

IRACBrandLearnerSession::~IRACBrandLearnerSession() { release(); }

void IRACBrandLearnerSession::setSwing(bool v)
{
    m_model.swing = v;
    emit changed();
}

void IRACBrandLearnerSession::setMode(int v)
{
    // A number outside the enum's range leaves the mode as it was. changed() still goes out, so
    // that the control which sent the number reads the kept value again.
    if (v >= int(ACMode::Auto) && v <= int(ACMode::Unknown))
        m_model.mode = ACMode(v);
    emit changed();
}

void IRACBrandLearnerSession::setFan(int v)
{
    if (v >= int(ACFan::Auto) && v <= int(ACFan::Three))
        m_model.fan = ACFan(v);
    emit changed();
}

QVariantList IRACBrandLearnerSession::learned() const { return rcVariantList(m_model.learned); }

std::shared_ptr<UniversalRemote> IRACBrandLearnerSession::transmitter() const { return rcTransmitterOf(m_transmitter); }

void IRACBrandLearnerSession::begin()
{
    remote_captures::end(m_capture);
    m_capture = remote_captures::listen(transmitter(), this, [this](const Json &, const std::vector<int> &codes) { captured(codes); });
}

void IRACBrandLearnerSession::release() { remote_captures::end(m_capture); }

void IRACBrandLearnerSession::captured(const std::vector<int> &codes)
{
    const IRACBrandLearnerModel::Result r = m_model.capture(codes);
    // Only an ignored code leaves the view alone. One that is too long emits changed() as well,
    // ahead of its own signal.
    if (r == IRACBrandLearnerModel::Result::Ignored)
        return;
    emit changed();
    if (r == IRACBrandLearnerModel::Result::TooLong)
        emit tooLong();
}

// Sets the model going. Codes arrive only if begin() has connected the transmitter.
void IRACBrandLearnerSession::start()
{
    m_model.started = true;
    emit changed();
}

void IRACBrandLearnerSession::startAgain()
{
    m_model.startAgain();
    emit changed();
}

void IRACBrandLearnerSession::understood()
{
    m_model.understood();
    emit changed();
}

// ----- Teaching a new air-conditioner remote -----

ACRemoteWizardSession::~ACRemoteWizardSession()
{
    // A dialog that closes without done() or cancel() must still take the transmitter out of learn
    // mode. m_ended keeps that from happening twice.
    if (!m_ended)
        endLearning(false);
}

std::shared_ptr<UniversalRemote> ACRemoteWizardSession::transmitter() const { return rcTransmitterOf(m_transmitter); }

bool ACRemoteWizardSession::begin()
{
    const auto t = transmitter();
    const std::shared_ptr<Building> b = t ? t->getBuilding() : nullptr;
    // m_remote is set by the first successful call, so a second one is refused. It would otherwise
    // replace the remote whose codes are being collected.
    if (!t || !b || m_remote)
        return false;
    // A building whose list of remotes is not set counts as having none.
    const std::vector<Json> library = b->remotes.remotes.value_or(std::vector<Json>{});
    m_remote = URRemote::create(b->id, t->id, m_name, t->region_id, library);
    // Has to come before setLearn(), which gets both the remote and this flag.
    m_remote->deepLearn = true;
    ACRemoteWizard::prepare(*m_remote);
    t->setLearn(*m_remote, true, m_remote->deepLearn);
    m_capture = remote_captures::listen(t, this, [this](const Json &data, const std::vector<int> &codes) { captured(data, codes); });
    emit changed();
    return true;
}

void ACRemoteWizardSession::captured(const Json &data, const std::vector<int> &codes)
{
    if (!m_remote)
        return;
    const ACRemoteWizard::Capture c = m_wizard.capture(*m_remote, data, codes);
    if (c == ACRemoteWizard::Capture::FormatMismatch) {
        viewSession().snackbar().show(viewSession().text("rcWarning"),
                                      viewSession().text("rcFormatMismatch"));
        emit formatMismatch();
        return;
    }
    emit changed();
}

void ACRemoteWizardSession::chooseMode(int mode)
{
    // m_remote is tested first, so a choice made before begin() is dropped.
    if (m_remote && m_wizard.chooseMode(*m_remote, mode))
        emit changed();
}

void ACRemoteWizardSession::chooseFan(int fan)
{
    if (m_remote && m_wizard.chooseFan(*m_remote, fan))
        emit changed();
}

void ACRemoteWizardSession::endLearning(bool keepHandler)
{
    // Set before the early return, so the session counts as ended even when the transmitter is
    // gone, and done(), cancel() and the destructor do not come here again.
    m_ended = true;
    const auto t = transmitter();
    if (!t || !m_remote)
        return;
    if (!keepHandler)
        remote_captures::end(m_capture);
    // The counterpart of the call in begin(): the same remote and the same deepLearn, with only
    // the middle argument turned to false.
    t->setLearn(*m_remote, false, m_remote->deepLearn);
}

void ACRemoteWizardSession::done()
{
    if (m_ended || !m_remote || !m_wizard.canFinish())
        return;
    // The capture handler stays (learn mode is off); it dies with this object.
    endLearning(true);
    // The record is made after learn mode is off, from m_remote, which endLearning() leaves in
    // place.
    if (const auto t = transmitter())
        if (const std::shared_ptr<Building> b = t->getBuilding())
            b->remotes.saveRemote(m_remote->toJson());
}

void ACRemoteWizardSession::cancel()
{
    // Does nothing after done(), so a dialog may call it while closing without disturbing a remote
    // that was just saved.
    if (!m_ended)
        endLearning(false);
}

// ----- Steps of adding a remote -----

namespace {

// Two failures end in the same empty result: text that is no JSON, and JSON that fromJson()
// rejects with an exception. The steps below therefore need one test only.
std::optional<URRemote> rcReadRemote(const QString &remoteJson)
{
    const std::optional<Json> j = json::parse(remoteJson);
    if (!j)
        return std::nullopt;
    try {
        return URRemote::fromJson(*j);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString rcWriteRemote(const URRemote &r)
{
    const Json j = r.toJson();
    // An empty record becomes an empty string, the same answer the steps give for text they could
    // not read.
    return j.empty() ? QString() : QString::fromStdString(json::dump(j));
}

} // namespace

// This step and the next two keep nothing between calls, so the caller has to pass each result on
// as the input of the following one.
QString RemoteCodes::named(const QString &remoteJson, const QString &name) const
{
    std::optional<URRemote> r = rcReadRemote(remoteJson);
    if (!r)
        return {};
    r->name = name;
    r->deepLearn = true;
    return rcWriteRemote(*r);
}

QString RemoteCodes::forDevice(const QString &remoteJson, int deviceId) const
{
    std::optional<URRemote> r = rcReadRemote(remoteJson);
    if (!r)
        return {};
    r->viewType = deviceId;
    r->isRaw = true;
    r->formatFixed = true;
    r->deepLearn = true;
    return rcWriteRemote(*r);
}

// A brand or frame without a name or id is written with an empty name or the id 0, as the
// conversions give those for missing values.
QString RemoteCodes::fromDatabase(const QString &remoteJson, const QVariantMap &brand, const QVariantMap &frame) const
{
    std::optional<URRemote> r = rcReadRemote(remoteJson);
    if (!r)
        return {};
    r->brand = brand.value(QStringLiteral("name")).toString();
    r->brandId = brand.value(QStringLiteral("id")).toInt();
    r->frameName = frame.value(QStringLiteral("name")).toString();
    r->frameId = frame.value(QStringLiteral("id")).toInt();
    r->formatFixed = true;
    return rcWriteRemote(*r);
}

bool RemoteCodes::saveAirConditioner(int buildingId, const QString &remoteJson, const QString &name,
                                     const QVariantList &buttons) const
{
    std::optional<URRemote> r = rcReadRemote(remoteJson);
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!r || !user || user->guest)
        return false;
    std::shared_ptr<Building> b;
    // Only the user's own buildings are searched, so the id of some other building saves nothing.
    // The loop runs to its end, and the last match would win if an id came up twice.
    for (const auto &candidate : user->buildings)
        if (candidate && candidate->id == buildingId)
            b = candidate;
    if (!b)
        return false;
    r->name = name;
    r->ac = true;
    r->acButtons = rcJsonList(buttons);
    const Json record = r->toJson();
    // Refused before saveRemote(), just as rcWriteRemote() turns an empty record into an empty
    // string.
    if (record.empty())
        return false;
    b->remotes.saveRemote(record);
    // True says that the record was handed to saveRemote(); how the saving ends is not reported
    // here.
    return true;
}
