/*
 * Drives an air conditioner from a list holding one code per complete state. The current swing,
 * mode, fan and temperature are put together into a name, and find() looks that name up among the
 * remote's buttons. The stepping methods move only to states that have a button, then send and
 * emit changed(). Reports from the unit come in through applyReport(), which overwrites the same
 * members and sends nothing.
 */
#include "models/items/universal_remote/remotes/ir/ac_dialog_multi_mode_state.h"

#include "models/items/universal_remote/universal_remote.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {
QString acButtonText(const Json &button, const char *key)
{
    if (!button.is_object())
        return {};
    auto it = button.find(key);
    return it != button.end() && it->is_string() ? json::toQString(it->get<std::string>()) : QString();
}

// "1, 2, 3" as integers; nothing when it is not such a list.
std::optional<std::vector<int>> acButtonCode(const QString &text)
{
    const std::optional<Json> list = json::parse(QStringLiteral("[") + text + QStringLiteral("]"));
    if (!list || !list->is_array())
        return std::nullopt;
    std::vector<int> values;
    for (const Json &v : *list) {
        if (!v.is_number_integer())
            return std::nullopt;
        const qint64 n = v.get<qint64>();
        // Checked before the narrowing: 3000000000 is an integer in JSON but does not fit an int,
        // and the whole list is refused rather than sent with a wrapped value.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        values.push_back(int(n));
    }
    return values;
}
} // namespace

// Starts from the first button whose name decodes, so the first state shown is one the list has.
// Names that do not decode are passed over; if none does, the members keep their initial values.
ACDialogMultiModeState::ACDialogMultiModeState(std::shared_ptr<UniversalRemote> transmitter, URRemote remote)
    : m_transmitter(transmitter), m_remote(std::move(remote))
{
    for (const Json &b : m_remote.acButtons) {
        if (const std::optional<ACStateName> s = decodeButtonName(b)) {
            m_swing = s->swing;
            m_mode = s->mode;
            m_fan = s->fan;
            m_temperature = s->temp;
            break;
        }
    }
}

// The name has four parts joined by underscores: swing, mode code, fan code and degrees. A first
// part other than "t" reads as no swing. The degrees may be any integer, as no range is checked
// here.
std::optional<ACStateName> ACDialogMultiModeState::decodeButtonName(const Json &button)
{
    const QStringList parts = acButtonText(button, "name").split(QLatin1Char('_'));
    if (parts.size() != 4)
        return std::nullopt;
    ACStateName s;
    s.swing = parts[0] == QLatin1String("t");
    std::optional<ACMode> mode;
    for (int i = 0; i <= int(ACMode::Unknown) && !mode; ++i)
        if (urremote::modeCode(ACMode(i)) == parts[1])
            mode = ACMode(i);
    std::optional<ACFan> fan;
    for (int i = 0; i <= int(ACFan::Three) && !fan; ++i)
        if (urremote::fanCode(ACFan(i)) == parts[2])
            fan = ACFan(i);
    bool ok = false;
    const int temp = parts[3].toInt(&ok);
    if (!mode || !fan || !ok)
        return std::nullopt;
    s.mode = *mode;
    s.fan = *fan;
    s.temp = temp;
    return s;
}

// The first match wins when a name occurs twice. The pointer leads into m_remote.acButtons and
// holds only while that list is unchanged.
const Json *ACDialogMultiModeState::find(const QString &name) const
{
    for (const Json &b : m_remote.acButtons)
        if (acButtonText(b, "name") == name)
            return &b;
    return nullptr;
}

bool ACDialogMultiModeState::buttonExists(ACFan fan, ACMode mode, bool swing, int temperature) const
{
    return find(urremote::acStateName(swing, mode, fan, temperature)) != nullptr;
}

void ACDialogMultiModeState::increase()
{
    // A reported value outside 16..32 steps from just beyond the nearest end.
    const int from = std::clamp(m_temperature, acdialog::kMinTemp - 1, acdialog::kMaxTemp + 1);
    // Degrees without a button are skipped: from 20, with buttons at 20 and 24 only, the step goes
    // to 24. When none is higher, nothing is sent or signalled.
    for (int t = from + 1; t <= acdialog::kMaxTemp; ++t) {
        if (buttonExists(m_fan, m_mode, m_swing, t)) {
            m_temperature = t;
            sendCommand(std::nullopt, t);
            emit changed();
            return;
        }
    }
}

void ACDialogMultiModeState::decrease()
{
    // A reported 40 becomes 33 here, so the first degree tried is 32.
    const int from = std::clamp(m_temperature, acdialog::kMinTemp - 1, acdialog::kMaxTemp + 1);
    for (int t = from - 1; t >= acdialog::kMinTemp; --t) {
        if (buttonExists(m_fan, m_mode, m_swing, t)) {
            m_temperature = t;
            sendCommand(std::nullopt, t);
            emit changed();
            return;
        }
    }
}

void ACDialogMultiModeState::modeChange()
{
    const int count = int(ACMode::Unknown) + 1;
    int index = int(m_mode);
    // As many tries as there are modes, so the last one comes back to the current mode. If no
    // other mode has a button but this one does, its code is sent again.
    for (int tries = 0; tries < count; ++tries) {
        index = (index + 1) % count;
        if (buttonExists(m_fan, ACMode(index), m_swing, m_temperature)) {
            m_mode = ACMode(index);
            sendCommand();
            emit changed();
            return;
        }
    }
}

void ACDialogMultiModeState::fanChange()
{
    const int count = int(ACFan::Three) + 1;
    int index = int(m_fan);
    // One try fewer than in modeChange(): the current fan speed is not tried again, so without
    // another one nothing is sent.
    for (int tries = 0; tries < count - 1; ++tries) {
        index = (index + 1) % count;
        if (buttonExists(ACFan(index), m_mode, m_swing, m_temperature)) {
            m_fan = ACFan(index);
            sendCommand();
            emit changed();
            return;
        }
    }
}

void ACDialogMultiModeState::swingChange()
{
    if (!buttonExists(m_fan, m_mode, !m_swing, m_temperature))
        return;
    m_swing = !m_swing;
    sendCommand();
    emit changed();
}

void ACDialogMultiModeState::powerSwitch()
{
    // Only the flag changes; mode, fan, swing and degrees are kept for the code that switches the
    // unit on again.
    m_off = !m_off;
    sendCommand(m_off);
    emit changed();
}

void ACDialogMultiModeState::applyReport(const Json &ac)
{
    const std::optional<acdialog::StateReport> r = acdialog::readStateReport(ac);
    if (!r)
        return;
    const std::optional<ACMode> mode = acdialog::modeAt(r->mode);
    const std::optional<ACFan> fan = acdialog::fanAt(r->fan);
    // Both are checked before a member is touched, so a bad report leaves the whole state as it
    // was.
    if (!mode || !fan) {
        qWarning().noquote() << "error remote: no mode" << r->mode << "or fan" << r->fan;
        return;
    }
    m_temperature = r->temp;
    m_mode = *mode;
    m_fan = *fan;
    // A flag missing from the report keeps its present value.
    if (r->off)
        m_off = *r->off;
    if (r->swing)
        m_swing = *r->swing;
    emit changed();
}

// Returns false, with nothing sent, when there is no matching button, its data is not a list of
// integers, the remote's id is not a number or the transmitter is gone.
bool ACDialogMultiModeState::sendCommand(std::optional<bool> isOff, std::optional<int> temperature)
{
    // While the unit is off, a change of mode or degrees arrives without isOff and resolves to the
    // off code again, if there is one. The new state goes out at the next power on.
    const bool off = isOff.value_or(m_off);
    const int temp = temperature.value_or(m_temperature);
    const Json *entry = off ? find(urremote::acOffName()) : nullptr;
    // A remote without an off button falls back to the code of the full state, and only o.st then
    // says off.
    if (!entry)
        entry = find(urremote::acStateName(m_swing, m_mode, m_fan, temp));
    if (!entry)
        return false;
    const std::optional<std::vector<int>> code = acButtonCode(acButtonText(*entry, "data"));
    bool numeric = false;
    const int remoteId = m_remote.id.toInt(&numeric);
    // Holding the shared pointer keeps the transmitter alive until sendCode() has returned.
    const std::shared_ptr<UniversalRemote> t = m_transmitter.lock();
    if (!code || !numeric || !t)
        return false;
    UniversalRemote::SendOptions o;
    o.ac = true;
    o.remoteId = remoteId;
    o.mode = int(m_mode);
    o.fan = int(m_fan);
    o.swing = m_swing;
    o.temp = temp;
    o.st = off ? 0 : 1;
    t->sendCode(m_remote, *code, m_remote.isRaw, o);
    return true;
}
