/*
 * Keeps a shutter's reported motion and plays it as a sequence of pictures. A report goes through
 * onUpdateItem(), which restarts the sequence with animate(true); the session's clock then calls
 * stepFired(), which moves one picture and arms the next step until an end is reached. The step
 * number and armed flag tie these together, and stateValue() derives from them what the views
 * show. Commands only send telegrams and leave the state to the next report.
 */
#include "models/items/curtain/curtain.h"

#include "classes/clock.h"
#include "models/account_services.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/option_values.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"


#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
struct AxisInfo
{
    CurtainAxis axis;
    const char *name;
    int frames;
    const char *prefix;
};
// info() indexes this table by enum value, so the rows must follow the order of CurtainAxis.
constexpr AxisInfo kAxes[] = {
    {CurtainAxis::horizontal_curtain, "horizontal_curtain", 5, "Curtain_H_"},
    {CurtainAxis::vertical_curtain, "vertical_curtain", 7, "Curtain_V_"},
    {CurtainAxis::horizontal_door, "horizontal_door", 6, "Door_H_"},
    {CurtainAxis::vertical_door, "vertical_door", 6, "Door_V_"},
};
const AxisInfo &info(CurtainAxis axis) { return kAxes[int(axis)]; }
} // namespace

int curtainAxisFrameCount(CurtainAxis axis) { return info(axis).frames; }
QString curtainAxisImagePrefix(CurtainAxis axis) { return QString::fromLatin1(info(axis).prefix); }
QString curtainAxisName(CurtainAxis axis) { return QString::fromLatin1(info(axis).name); }

std::optional<CurtainAxis> curtainAxisFromName(const QString &name)
{
    for (const AxisInfo &a : kAxes)
        if (name == QLatin1String(a.name))
            return a.axis;
    return std::nullopt;
}

Curtain::Curtain(const Item *plain) : Item(plain)
{
    const Json &o = itemOptions::orEmpty(*this);
    const Json type = itemOptions::value(o, "type");
    if (type.is_string())
        axis = curtainAxisFromName(QString::fromStdString(type.get<std::string>()))
                   .value_or(CurtainAxis::vertical_door);
    // Starts at the last picture, the closed shutter. At this point frame equals the picture
    // count, which is why the next line can pass it as the divisor.
    frame = curtainAxisFrameCount(axis);
    std::tie(timer, framePeriod) = curtainTiming(itemOptions::value(o, "timer"), frame);
}

std::pair<int, int> curtainTiming(const Json &timerOption, int frameCount)
{
    // A real number such as 1500.0 is a travel time like 1500: only a missing
    // value or one that is no number falls back. Values beyond an int (or
    // below zero) are no travel time either.
    if (!timerOption.is_number() || frameCount <= 0)
        return {500, 1000};
    const double ms = std::trunc(timerOption.get<double>());
    // Written as a negated range test so that NaN, which fails every comparison, also falls back.
    // The check must precede the casts, since converting an out-of-range double to int is
    // undefined.
    if (!(ms >= 0 && ms <= 2147483647.0))
        return {500, 1000};
    // A timer of 1500.9 with 6 pictures gives 1500 ms of travel and 250 ms per picture.
    return {int(ms), int(ms / frameCount)};
}

QVariant Curtain::stateValue() const
{
    // Works on a copy, so the values derived for the views never enter the kept state.
    CurtainState s = fields();
    s.frameCount = curtainAxisFrameCount(axis);
    s.axisName = curtainAxisName(axis);
    s.vertical = axis == CurtainAxis::vertical_curtain || axis == CurtainAxis::vertical_door;
    s.prefix = curtainAxisImagePrefix(axis);
    s.moving = stepping();
    // Opening counts down towards picture 1: at picture 4 the next is 3 while opening and 5 while
    // closing.
    s.nextFrame = s.moving ? frame + (state == 2 ? -1 : 1) : frame;
    s.stepMs = framePeriod;
    return QVariant::fromValue(s);
}

void Curtain::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void sendDoorMotion(const Item &item, int state) { sendTelegram(item, DOOR_UPDATE_OUTPUT(item.id, state)); }

void Curtain::sendOnOffCommand(int state) const { sendDoorMotion(*this, state); }

void Curtain::setTimer(int milliseconds) const
{
    Json packet = Json::object();
    packet["id"] = id;
    packet["com"] = 1;
    packet["timer"] = milliseconds;
    sendTelegram(*this, packet);
}

void Curtain::animate(bool fromReport)
{
    const int count = curtainAxisFrameCount(axis);
    // Only a report rewinds to the starting end; a call from stepFired() continues from the
    // current picture.
    if (fromReport) {
        if (state == 2)
            frame = count;
        else if (state == 1)
            frame = 1;
    }
    ++m_step; // cancels a pending step
    m_armed = false;
    // Nothing is armed at the end of the travel or for any other state. A stop reported at picture
    // 4 therefore leaves picture 4 showing.
    if (!((state == 2 && frame > 1) || (state == 1 && frame < count)))
        return;
    AccountServices *session = services();
    // Without a session there is no clock to step on, so the picture stays where it is and moving
    // reads false.
    if (!session)
        return;
    m_armed = true;
    // The number is captured by value: a report arriving before the step fires raises m_step, and
    // the old callback then does nothing.
    session->clock().after(framePeriod, this, [this, number = m_step] {
        if (m_step == number)
            stepFired();
    });
}

void Curtain::stepFired()
{
    m_armed = false;
    frame += state == 2 ? -1 : 1;
    frame = std::clamp(frame, 1, curtainAxisFrameCount(axis));
    // The next step is armed before the views redraw, so that they see the
    // shutter still travelling (and towards which picture).
    animate(false);
    emit stateChanged();
}

void Curtain::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    bool moved = false;
    const bool taken = report::commit(*this, data, [&moved](const Json &m, CurtainState &next) {
        if (auto v = report::optInt(m, "state")) {
            next.state = *v;
            // Set by the presence of "state", not by a change, so a repeated report of 2 restarts
            // the sequence from the last picture. A report with only "timer" leaves a running
            // sequence alone.
            moved = true;
        }
        if (auto v = report::optInt(m, "timer"))
            next.timer = *v;
    });
    if (!taken)
        return;
    if (moved)
        animate(true);
    // Emitted after animate(), so that views read the rewound picture and the pending step.
    emit stateChanged();
}

std::optional<Json> Curtain::generateOptions() const
{
    if (!options || !options->is_object())
        return Json::object();
    return Json{{"open", itemOptions::value(*options, "open")}, {"timer", itemOptions::value(*options, "timer")}};
}
