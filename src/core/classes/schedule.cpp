/*
 * Converts switching schedules between JSON and objects, words a step in Persian and makes names
 * for new schedules. Schedule::fromJson reads its steps through ScheduleProgram::fromJson, so a
 * bad field in a step makes the whole read fail. getText() builds its lines from the small word
 * helpers and may change the step it describes.
 */
#include "classes/schedule.h"

#include <QDate>
#include <QTime>

#include <limits>

// ---- ScheduleProgram ----

ScheduleProgram ScheduleProgram::fromJson(const Json &j)
{
    ScheduleProgram p;
    p.sen = json::reqInt(j, "sen");
    p.type = json::reqInt(j, "type");
    p.sign = json::reqInt(j, "sign");
    p.minutes = json::reqInt(j, "minutes");
    p.key = json::reqInt(j, "key");
    p.st = json::reqInt(j, "st");
    return p;
}

Json ScheduleProgram::toJson() const
{
    Json j = Json::object();
    j["sen"] = sen;
    j["type"] = type;
    j["sign"] = sign;
    j["minutes"] = minutes;
    j["key"] = key;
    j["st"] = st;
    return j;
}

namespace {

QString _signWord(int sign)
{
    switch (sign) {
    case 0:
        return QStringLiteral("هنگام ");
    case 1:
        return QStringLiteral("قبل از ");
    case 2:
        return QStringLiteral("بعد از ");
    default:
        return QStringLiteral(" ");
    }
}

QString _eventWord(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("اذان صبح");
    case 2:
        return QStringLiteral("طلوع آفتاب");
    case 3:
        return QStringLiteral("اذان ظهر");
    case 4:
        return QStringLiteral("غروب آفتاب");
    case 5:
        return QStringLiteral("اذان مغرب");
    default:
        return QString();
    }
}

QString _activeWord(int value)
{
    return value == 1 ? QStringLiteral("فعال") : QStringLiteral("غیر فعال");
}

} // namespace

// Not const: a negative minutes is overwritten, so a later toJson() writes the positive value too.
QString ScheduleProgram::getText()
{
    if (minutes < 0) // the lowest int has no positive twin; take the highest
        minutes = minutes == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -minutes;

    QString text;
    // A clock time is split without zero padding: 425 gives hour 7 and minute 5. The sign is not
    // looked at here.
    if (type == 0) {
        text += QStringLiteral("ساعت ") + QString::number(minutes / 60) + QStringLiteral(" و ")
            + QString::number(minutes % 60) + QStringLiteral(" دقیقه ") + u'\n';
    } else {
        // At the event itself (sign 0) the offset is left out, whatever minutes holds. With type
        // 2, sign 1 and minutes 15 the line reads 15 minutes before sunrise.
        if (sign != 0)
            text += QString::number(minutes) + QStringLiteral(" دقیقه ");
        text += _signWord(sign) + _eventWord(type) + u'\n';
    }
    text += QStringLiteral("وضعیت : ") + (st == 1 ? QStringLiteral("روشن") : QStringLiteral("خاموش")) + u'\n';
    text += QStringLiteral("سنسور : ") + _activeWord(sen) + u'\n';
    text += QStringLiteral("کلید تبدیل : ") + _activeWord(key) + u'\n';
    return text;
}

// ---- Schedule ----

Schedule::Schedule(const QDateTime &now) { generateName(now); }

// Leaves isOn at its default false, unlike the constructor from a time, which goes through
// generateName().
Schedule::Schedule(const QString &name) : name(name) {}

Schedule Schedule::fromJson(const Json &j)
{
    // The empty QString picks the name constructor, so no name is generated; the braces keep the
    // line from being parsed as a function declaration.
    Schedule schedule(QString{});
    schedule.name = json::reqString(j, "name");
    schedule.days = json::reqInt(j, "days");
    schedule.hasNext = json::reqBool(j, "hasNext");
    schedule.isOn = json::reqBool(j, "isOn");
    schedule.first = ScheduleProgram::fromJson(json::reqObject(j, "first"));
    // hasNext stays true even when "next" is absent or null; the second step then keeps its zeros.
    if (schedule.hasNext) {
        const auto it = j.find("next");
        if (it != j.end() && !it->is_null())
            schedule.next = ScheduleProgram::fromJson(json::reqObject(j, "next"));
    }
    return schedule;
}

QString Schedule::generateName(const QDateTime &now)
{
    // Days are counted on the calendar (1 January is day 0), not as elapsed
    // time divided by 24 hours: across a daylight-saving change the elapsed
    // time is an hour short or long, which would put the first hour of every
    // summer day on the previous day's number.
    const QDate date = now.date();
    const qint64 d = QDate(date.year(), 1, 1).daysTo(date);
    const QTime time = now.time();
    const int s = time.hour() * 3600 + time.minute() * 60 + time.second();
    // On 1 February at 01:02:03, d is 31 and s is 3723, so the name becomes "313723".
    name = QString::number(d) + QString::number(s);
    isOn = true;
    return name;
}
