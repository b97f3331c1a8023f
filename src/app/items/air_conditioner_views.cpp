/*
 * Lets QML operate an air-conditioner remote and teach it extra buttons. ACControl::open() finds
 * the remote and its transmitter and creates a single-mode or a multi-mode state; getters and
 * presses then go to whichever exists, and redraw() announces changes. ACButtonLearner::begin()
 * turns learn mode on, captures feed the wizard state, and done() ends learn mode and saves the
 * remote. Both find the remote by building id and remote id, so these must be set before open() or
 * begin().
 */
#include "air_conditioner_views.h"
#include "toolkit/view_session.h"
#include "services/session.h"

#include "remote_captures.h"
#include "remote_views.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/universal_remote/universal_remote.h"


namespace {
// Null when the building is not found or the remote has no transmitter in it, so callers need a
// single check.
std::shared_ptr<UniversalRemote> acTransmitterOf(Session &session, int buildingId, const URRemote &remote)
{
    const std::shared_ptr<Building> b = RemoteViews::building(session, buildingId);
    return b ? remote.getRemote(*b) : nullptr;
}
} // namespace

// ----- The display and the tile's choice -----

QVariantMap AirConditionerViews::display(int temp, int fan, int mode, bool off, int realTemp, bool swing) const
{
    // The QML side passes a plain int, so a missing measurement is coded by range: -101 becomes
    // nullopt, while -100 is still handed on as a temperature.
    const acdialog::Display d =
        acdialog::display(temp, fan, mode, off, realTemp < -100 ? std::nullopt : std::optional<int>(realTemp), swing);
    return {{"setPoint", d.setPoint}, {"unitColumn", d.unitColumn}, {"unit", d.unit},   {"swingLit", d.swingLit},
            {"litMode", d.litMode},   {"litFan", d.litFan},         {"realTemp", d.realTemp}};
}

bool AirConditionerViews::isAirConditioner(int buildingId, const QString &remoteId) const
{
    const std::optional<URRemote> r = RemoteViews::findRemote(m_session, buildingId, remoteId);
    return r && r->isAirConditioner();
}

// ----- The control -----

ACControl::~ACControl() = default;

// m_transmitter is a weak pointer, so this gives null once the item is gone, and callers have to
// check.
std::shared_ptr<UniversalRemote> ACControl::transmitter() const { return m_transmitter.lock(); }

QString ACControl::name() const
{
    if (m_single)
        return m_single->remote().name;
    return m_multi ? m_multi->remote().name : QString();
}

// The getters try the single-mode state, then the multi-mode one, then a default, so they can be
// read before open(); here the default is kMinTemp.
int ACControl::temperature() const
{
    if (m_single)
        return m_single->temperature();
    return m_multi ? m_multi->temperature() : acdialog::kMinTemp;
}

int ACControl::mode() const
{
    if (m_single)
        return m_single->mode();
    return m_multi ? int(m_multi->mode()) : 0;
}

int ACControl::fan() const
{
    if (m_single)
        return m_single->fan();
    return m_multi ? int(m_multi->fan()) : 0;
}

bool ACControl::off() const
{
    if (m_single)
        return m_single->off();
    return m_multi && m_multi->off();
}

bool ACControl::swing() const { return m_multi && m_multi->swing(); }

int ACControl::realTemp() const
{
    const auto t = transmitter();
    // Without a transmitter this gives the temperature of a freshly made state, not zero.
    return t ? t->temperature : UniversalRemoteState().temperature;
}

void ACControl::redraw()
{
    // hasButton(n) is a method without a change signal of its own. A QML binding that also reads
    // revision is evaluated again at each redraw.
    ++m_revision;
    emit changed();
}

bool ACControl::open()
{
    // Both lookups come before any member is set, so a failed open() leaves ready() as it was.
    const std::optional<URRemote> r = RemoteViews::findRemote(m_session, m_buildingId, m_remoteId);
    if (!r)
        return false;
    const std::shared_ptr<UniversalRemote> t = acTransmitterOf(m_session, m_buildingId, *r);
    if (!t)
        return false;
    m_transmitter = t;
    // One call creates just one of the two states, and the remote's record decides which. Both are
    // tied to redraw() in the same way.
    if (acdialog::usesMultiMode(*r)) {
        m_multi = std::make_unique<ACDialogMultiModeState>(t, *r);
        connect(m_multi.get(), &ACDialogMultiModeState::changed, this, &ACControl::redraw);
    } else {
        m_single = std::make_unique<ACDialogSingleModeState>(t, *r);
        connect(m_single.get(), &ACDialogSingleModeState::changed, this, &ACControl::redraw);
    }
    connect(t.get(), &Item::stateChanged, this, &ACControl::redraw);
    // Every open view of the transmitter hears its reports.
    connect(t.get(), &UniversalRemote::acStateReported, this, [this](const Json &ac) {
        if (m_single)
            m_single->applyReport(ac);
        else if (m_multi)
            m_multi->applyReport(ac);
    });
    // Sent after the connections are made, so that the answer finds the report handler in place.
    t->sendURRemoteStateRequest(r->numericId());
    redraw();
    return true;
}

void ACControl::powerSwitch()
{
    if (m_single)
        m_single->powerSwitch();
    else if (m_multi)
        m_multi->powerSwitch();
}

void ACControl::increase()
{
    if (m_single)
        m_single->tempIncrease();
    else if (m_multi)
        m_multi->increase();
}

void ACControl::decrease()
{
    if (m_single)
        m_single->tempDecrease();
    else if (m_multi)
        m_multi->decrease();
}

// The mode, fan and swing presses exist for the multi-mode state only; in single mode, or before
// open(), they do nothing.
void ACControl::modeChange()
{
    if (m_multi)
        m_multi->modeChange();
}

void ACControl::fanChange()
{
    if (m_multi)
        m_multi->fanChange();
}

void ACControl::swingChange()
{
    if (m_multi)
        m_multi->swingChange();
}

// Also false in multi mode and before open(), as numbered buttons are looked up in the single-mode
// state alone.
bool ACControl::numberPress(int n) { return m_single && m_single->numbersPress(n); }

bool ACControl::hasButton(int n) const { return m_single && m_single->hasButton(n); }

void ACControl::reload()
{
    if (!m_single)
        return;
    // If the remote is no longer in the library, the state keeps the record it has.
    if (std::optional<URRemote> r = RemoteViews::findRemote(m_session, m_buildingId, m_remoteId))
        m_single->setRemote(std::move(*r));
}

// ----- Learning an extra button -----

ACButtonLearner::~ACButtonLearner() { stop(); }

// Found through the record being learned, so it is null until m_learning is set.
std::shared_ptr<UniversalRemote> ACButtonLearner::transmitter() const
{
    return m_learning ? acTransmitterOf(m_session, m_buildingId, m_learning->remote()) : nullptr;
}

bool ACButtonLearner::begin()
{
    if (RemoteViews::building(m_session, m_buildingId) == nullptr)
        return false;
    const std::optional<URRemote> r = RemoteViews::findRemote(m_session, m_buildingId, m_remoteId);
    if (!r)
        return false;
    // Must come before transmitter(), which reads the remote from it. If no transmitter turns up
    // it is reset again, so that stop(), which the destructor calls too, has nothing to turn off.
    m_learning.emplace(*r, m_buttonId);
    const auto t = transmitter();
    if (!t) {
        m_learning.reset();
        return false;
    }
    // Captures are taken once the board answers the learn request.
    m_learnMode = connect(t.get(), &UniversalRemote::learnModeReported, this, [this] {
        // The report can come more than once; a second listener would hand each capture to the
        // wizard twice.
        if (m_stopped || m_capture)
            return;
        m_capture = remote_captures::listen(transmitter(), this, [this](const Json &data, const std::vector<int> &codes) {
            if (!m_stopped)
                captured(data, codes);
        });
    });
    // Sent once the handler above is connected, so the board's answer is not missed.
    t->setLearn(m_learning->remote(), true, m_learning->remote().deepLearn);
    emit changed();
    return true;
}

void ACButtonLearner::captured(const Json &data, const std::vector<int> &codes)
{
    if (!m_learning)
        return;
    const CaptureResult result = m_learning->captured(data, codes);
    // A mismatch is shown to the user and signalled by formatMismatch(); changed() is left out.
    if (result == CaptureResult::FormatMismatch) {
        viewSession().snackbar().show(viewSession().text("acWarning"), viewSession().text("acFormatMismatch"));
        emit formatMismatch();
        return;
    }
    emit changed();
}

void ACButtonLearner::chooseMode(int mode)
{
    // changed() is sent only if the wizard accepted the choice; chooseFan() and next() work the
    // same way, while tempUp() and tempDown() send it at each press.
    if (m_learning && m_learning->chooseMode(mode))
        emit changed();
}

void ACButtonLearner::chooseFan(int fan)
{
    if (m_learning && m_learning->chooseFan(fan))
        emit changed();
}

void ACButtonLearner::tempUp()
{
    if (m_learning) {
        m_learning->tempUp();
        emit changed();
    }
}

void ACButtonLearner::tempDown()
{
    if (m_learning) {
        m_learning->tempDown();
        emit changed();
    }
}

void ACButtonLearner::next()
{
    if (m_learning && m_learning->next())
        emit changed();
}

bool ACButtonLearner::done()
{
    // Refuses until the wizard has reached Save, and after stop(), so a second done() returns
    // false and saves nothing again.
    if (!m_learning || m_learning->step() != ButtonLearnSteps::Save || m_stopped)
        return false;
    // Copied first, then learn mode is ended, then the copy is stored.
    const URRemote remote = m_learning->remote();
    stop();
    if (const std::shared_ptr<Building> b = RemoteViews::building(m_session, m_buildingId))
        b->remotes.saveRemote(remote.toJson());
    emit saved();
    return true;
}

void ACButtonLearner::stop()
{
    // Makes stop() harmless to repeat: after done() or an explicit stop() the destructor sends no
    // second command, and without a successful begin() it sends none at all.
    if (m_stopped || !m_learning)
        return;
    m_stopped = true;
    disconnect(m_learnMode);
    remote_captures::end(m_capture);
    // m_learning is kept after stopping, because transmitter() and this command both read the
    // remote from it.
    if (const auto t = transmitter())
        t->setLearn(m_learning->remote(), false, m_learning->remote().deepLearn);
}
