/*
 * Gives the meter views their number rules and commands, a poll for live readings, and the model
 * behind the GSM dialog. MeterRulesObject hands values to MeterRules or to the model item of an
 * ItemObject. MeterPoll holds at most one poll and makes it anew when its item, voltage mode or
 * running flag changes. GsmDialogModel keeps a controller for a Gsm item and announces changes to
 * the view. Items are cast to the expected kind first, so one of another kind gives defaults or no
 * action.
 */
#include "qml/meter_views.h"
#include "qml/view_session.h"

#include "models/building.h"
#include "models/item.h"
#include "models/items/gsm/gsm.h"
#include "widgets/gsm_dialog_controller.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/meters/meter_rules.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/power/power.h"
#include "models/items/range_meter/range_meter.h"
#include "models/time.h"
#include "qml/item_object.h"
#include "services/session.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>
#include <limits>

namespace {

// Null for a null object, for one whose model item is gone and for an item of another kind. The
// returned pointer shares ownership, so the item stays alive while the caller uses it.
template <class Kind>
std::shared_ptr<Kind> kindOf(ItemObject *item)
{
    return item ? std::dynamic_pointer_cast<Kind>(item->item()) : nullptr;
}

} // namespace

MeterRulesObject *MeterRulesObject::create(QQmlEngine *, QJSEngine *) { return new MeterRulesObject; }

int MeterRulesObject::highFirst() const { return MeterRules::kHighFirst; }
int MeterRulesObject::highLast() const { return MeterRules::kHighLast; }
int MeterRulesObject::lowFirst() const { return MeterRules::kLowFirst; }
int MeterRulesObject::lowLast() const { return MeterRules::kLowLast; }
double MeterRulesObject::gaugeStart() const { return MeterRules::kGaugeStart; }
double MeterRulesObject::gaugeSweep() const { return MeterRules::kGaugeSweep; }
QStringList MeterRulesObject::operatorPictures() const { return MeterRules::gsmOperatorPictures(); }

QString MeterRulesObject::realText(double value) const { return MeterRules::realText(value); }
QString MeterRulesObject::oneDecimal(double value) const { return MeterRules::oneDecimal(value); }
QString MeterRulesObject::numberFilter(const QString &text) const { return MeterRules::numberFilter(text); }
// With a null target, parseNumber() only checks the text.
bool MeterRulesObject::isNumber(const QString &text) const { return MeterRules::parseNumber(text, nullptr); }

// Text that is no number gives NaN, so it can be told from a typed 0. NaN equals nothing, itself
// included, so callers must test it with isNaN or isNumber().
double MeterRulesObject::number(const QString &text) const
{
    double v = 0;
    return MeterRules::parseNumber(text, &v) ? v : std::numeric_limits<double>::quiet_NaN();
}

int MeterRulesObject::takeHigh(int reported, int shown) const { return MeterRules::takeHigh(reported, shown); }
int MeterRulesObject::takeLow(int reported, int shown) const { return MeterRules::takeLow(reported, shown); }
int MeterRulesObject::pickerValue(bool changed, int picked, int limit) const
{
    return MeterRules::pickerValue(changed, picked, limit);
}

QString MeterRulesObject::delayText(double milliseconds) const
{
    Time t = Time::fromMilliseconds(qint64(milliseconds));
    return t.getTimeString(viewSession().language()).trimmed();
}

bool MeterRulesObject::insideThumbnail(QQuickItem *view) const
{
    // The walk starts at the parent, so the view's own name does not count. It depends on the
    // thumbnail item having exactly this objectName.
    for (QQuickItem *p = view ? view->parentItem() : nullptr; p; p = p->parentItem())
        if (p->objectName() == QLatin1String("itemThumbnailView"))
            return true;
    return false;
}

bool MeterRulesObject::isAdmin(ItemObject *item) const
{
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> building = i ? i->getBuilding() : nullptr;
    return building && building->isAdmin;
}

void MeterRulesObject::multiMeterApply(ItemObject *item, const QVariantMap &config) const
{
    const std::shared_ptr<MultiMeter> meter = kindOf<MultiMeter>(item);
    if (!meter)
        return;
    // Only the keys present in config are filled in, and a range, max or maxDisplay that is not a
    // finite number is left out. A config with just type and max therefore leaves ac, range and
    // maxDisplay unset in the command and unchanged in the fields below.
    MultiMeterConfig c;
    auto real = [&](const char *key, std::optional<double> &field) {
        if (config.contains(QLatin1String(key))) {
            bool ok = false;
            const double v = config.value(QLatin1String(key)).toDouble(&ok);
            if (ok && std::isfinite(v))
                field = v;
        }
    };
    if (config.contains(QStringLiteral("type")))
        c.type = config.value(QStringLiteral("type")).toInt();
    if (config.contains(QStringLiteral("ac")))
        c.ac = config.value(QStringLiteral("ac")).toInt();
    real("range", c.range);
    real("max", c.max);
    real("maxDisplay", c.maxDisplay);
    meter->sendUpdateConfig(c);
    // The configuration shows at once, before the board confirms it.
    MultiMeterState &s = meter->fields();
    s.type = c.type.value_or(s.type);
    s.ac = c.ac.value_or(s.ac);
    s.range = c.range.value_or(s.range);
    s.max = c.max.value_or(s.max);
    s.maxDisplay = c.maxDisplay.value_or(s.maxDisplay);
    // The fields were written directly through a reference, so the signal is emitted here, once
    // for all five.
    emit meter->stateChanged();
}

void MeterRulesObject::luxCalibrate(ItemObject *item, int offset) const
{
    if (const std::shared_ptr<LuxMeter> meter = kindOf<LuxMeter>(item))
        meter->sendCalibration(offset);
}

void MeterRulesObject::rangeOptions(ItemObject *item, bool autoSpacing, bool output, double timeout, double min,
                                    double max) const
{
    // Converting NaN to int is undefined in C++, so a timeout that is not finite, such as number()
    // of an empty text, is sent as 0.
    if (const std::shared_ptr<RangeMeter> meter = kindOf<RangeMeter>(item))
        meter->sendOptionsCommand(autoSpacing, output, std::isfinite(timeout) ? int(timeout) : 0, min, max);
}

void MeterRulesObject::powerLimits(ItemObject *item, bool highChanged, int high, bool lowChanged, int low) const
{
    const std::shared_ptr<Power> power = kindOf<Power>(item);
    if (!power)
        return;
    // A limit whose picker was not moved is not sent.
    if (highChanged)
        power->setHighLimit(high);
    if (lowChanged)
        power->setLowLimit(low);
}

// ----- MeterPoll -----

MeterPoll::MeterPoll(QObject *parent) : QObject(parent) {}
// Destroying the polls held by unique_ptr needs their complete types, which this file includes.
MeterPoll::~MeterPoll() = default;

void MeterPoll::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    m_item = item;
    rebuild();
    emit changed();
}

void MeterPoll::setVoltage(bool voltage)
{
    if (m_voltage == voltage)
        return;
    m_voltage = voltage;
    rebuild();
    emit changed();
}

void MeterPoll::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    rebuild();
    emit changed();
}

void MeterPoll::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    // The running poll is told directly; a rebuild would replace it in the middle of the drag.
    if (m_range)
        m_range->setDragging(dragging);
    emit changed();
}

void MeterPoll::rebuild()
{
    // Both polls are dropped before a new one is made, so an old poll cannot run beside it, and
    // stopping or clearing the item leaves none.
    m_range.reset();
    m_power.reset();
    if (!m_running || !m_item)
        return;
    // The mode and the kind must agree: voltage mode with a RangeMeter item starts nothing.
    if (m_voltage) {
        if (const std::shared_ptr<Power> power = kindOf<Power>(m_item)) {
            m_power = std::make_unique<PowerPoll>(viewSession().clock(), power);
            m_power->start();
        }
    } else if (const std::shared_ptr<RangeMeter> meter = kindOf<RangeMeter>(m_item)) {
        m_range = std::make_unique<RangeMeterPoll>(viewSession().clock(), meter);
        // Set before start(), so a poll made during a drag knows about it from the beginning.
        m_range->setDragging(m_dragging);
        m_range->start();
    }
}

// ----- GsmDialogModel -----

GsmDialogModel::GsmDialogModel(QObject *parent) : QObject(parent) {}
GsmDialogModel::~GsmDialogModel() = default;

void GsmDialogModel::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    // Without this the previous item's updates would go on triggering changed().
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    // Dropped before the kind is checked, so an item that is no Gsm leaves no controller and the
    // getters fall back to empty or false.
    m_controller.reset();
    if (const std::shared_ptr<Gsm> gsm = kindOf<Gsm>(item)) {
        m_controller = std::make_unique<GsmDialogController>(gsm);
        connect(item, &ItemObject::updated, this, &GsmDialogModel::changed);
    }
    emit itemChanged();
    emit changed();
}

QString GsmDialogModel::ussd() const { return m_controller ? m_controller->ussd : QString(); }
bool GsmDialogModel::showOperators() const { return m_controller && m_controller->showOperators; }

void GsmDialogModel::setShowOperators(bool show)
{
    if (!m_controller || m_controller->showOperators == show)
        return;
    m_controller->showOperators = show;
    emit changed();
}

QString GsmDialogModel::mobile() const
{
    const std::shared_ptr<Gsm> gsm = kindOf<Gsm>(m_item);
    return gsm ? gsm->mobile : QString();
}

bool GsmDialogModel::mayUseMessaging() const { return m_controller && m_controller->mayUseMessaging(); }

// changed() is emitted only when the controller accepts the code by returning true.
void GsmDialogModel::runUssd(const QString &code)
{
    if (m_controller && m_controller->runUssd(code))
        emit changed();
}

void GsmDialogModel::chargeInquiry(int operatorIndex)
{
    if (m_controller)
        m_controller->chargeInquiry(operatorIndex);
}

bool GsmDialogModel::setInternet(bool enable) { return m_controller && m_controller->setInternet(enable); }

void GsmDialogModel::saveNumber(const QString &number)
{
    const std::shared_ptr<Gsm> gsm = kindOf<Gsm>(m_item);
    if (!gsm)
        return;
    // A count and not a flag, because saves may overlap: two quick ones take it from 0 to 2, and
    // the first answer brings it to 1, still busy.
    ++m_saving;
    emit changed();
    QPointer<GsmDialogModel> self(this);
    GsmDialogController::saveNumber(gsm, number, [self](GsmDialogController::Saved result) {
        if (!self)
            return;
        // Lowered and announced before numberSaved(), so a handler of that signal already sees
        // this save as finished.
        --self->m_saving;
        emit self->changed();
        emit self->numberSaved(result == GsmDialogController::Saved::Saved);
    });
}
