/*
 * Turns light programs into the JSON files the board keeps and back, makes program ids, and holds
 * the rules of the range buttons and the repetition field. Reading runs from fromFile, which cuts
 * and parses the bytes, to PixelProgram::fromJson, which hands each entry of "rows" to
 * PixelRowProgram::fromJson; fileBytes and the two toJson methods go the other way. The JSON
 * readers throw on bad data, and fromFile turns what fromJson throws into an empty result with a
 * reason.
 */
#include "models/items/pixel/pixel_program.h"

#include "models/items/pixel/pixel.h"

#include <QRandomGenerator>
#include <QSet>

namespace {

std::string text(const QString &s) { return s.toStdString(); }

// A 32-bit ARGB value from an integer of any sign (only the low 32 bits count).
quint32 argbOf(qint64 v) { return quint32(quint64(v) & 0xFFFFFFFFu); }

// Reads a colour kept as decimal text; signed and unsigned spellings give the same value, so "-1"
// and "4294967295" both become 0xFFFFFFFF.
quint32 colourText(const Json &j, const char *key)
{
    const QString s = json::reqString(j, key);
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw JsonReadError(std::string("\"") + key + "\" is no decimal colour: " + s.toStdString());
    return argbOf(v);
}

} // namespace

PixelRowProgram PixelRowProgram::forRow(const PixelRow &row, bool dim)
{
    PixelRowProgram s;
    s.kind = dim ? Kind::dim : Kind::rgb;
    s.deviceId = row.deviceId;
    s.rowId = row.id;
    s.min = row.pixelStart;
    // A count below 1 is taken as 1 so that max never falls below min: start 10 with count 5 gives
    // 10..14, with count 0 it gives 10..10.
    s.max = row.pixelStart + std::max(row.pixelCount, 1) - 1;
    return s;
}

Json PixelRowProgram::toJson() const
{
    Json j = Json::object();
    j["dId"] = deviceId;
    j["rId"] = rowId;
    j["dOn"] = offset;
    j["dur"] = duration;
    j["dir"] = direction;
    j["tr"] = tr;
    j["rc"] = rc;
    j["rd"] = rd;
    j["dOff"] = offsetOff;
    j["min"] = min;
    j["max"] = max;
    // Only one pair may be written: fromJson takes any step with "onBr" for a dim one and would
    // then skip its colours.
    if (isDim()) {
        j["offBr"] = offBr;
        j["onBr"] = onBr;
    } else {
        // Step colours go out as text, 0xFF000000 as "4278190080", while the program's own
        // endColor is a JSON number.
        j["offColor"] = std::to_string(offColor);
        j["onColor"] = std::to_string(onColor);
    }
    return j;
}

PixelRowProgram PixelRowProgram::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a step is no object");
    PixelRowProgram s;
    s.kind = j.contains("onBr") ? Kind::dim : Kind::rgb;
    s.deviceId = json::reqInt(j, "dId");
    s.rowId = json::reqInt(j, "rId");
    s.min = json::reqInt(j, "min");
    s.max = json::reqInt(j, "max");
    s.direction = json::reqInt(j, "dir");
    s.duration = json::reqInt(j, "dur");
    s.offset = json::reqInt(j, "dOn");
    s.tr = json::reqInt(j, "tr");
    s.offsetOff = json::reqInt(j, "dOff");
    s.rd = json::optInt(j, "rd", 0);
    s.rc = json::optInt(j, "rc", 1);
    if (s.isDim()) {
        s.offBr = json::reqInt(j, "offBr");
        s.onBr = json::reqInt(j, "onBr");
    } else {
        s.offColor = colourText(j, "offColor");
        s.onColor = colourText(j, "onColor");
    }
    return s;
}

PixelProgram::PixelProgram(int item_, const QString &name_, const std::optional<QString> &id_)
    : name(name_), id(id_), item(item_), title(name_)
{
    // This id comes from the clock alone and is not compared with ids in use; a caller that knows
    // them passes one from freeId.
    if (!id)
        id = idAt(QDateTime::currentDateTime());
}

Json PixelProgram::toJson() const
{
    Json j = Json::object();
    j["id"] = id ? Json(text(*id)) : Json(nullptr);
    j["item"] = item;
    j["name"] = text(name);
    j["repeat"] = repeat;
    j["rc"] = rc;
    j["delay"] = delay;
    j["endBr"] = endBr;
    j["endColor"] = endColor;
    Json list = Json::array();
    for (const PixelRowProgram &s : rows)
        list.push_back(s.toJson());
    j["rows"] = std::move(list);
    return j;
}

QByteArray PixelProgram::fileBytes() const
{
    return QByteArray::fromStdString(json::dump(toJson()));
}

PixelProgram PixelProgram::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a program is no object");
    // Built with the default constructor, since the other one would invent an id for a file that
    // has none.
    PixelProgram p;
    p.item = json::optInt(j, "item", 0);
    p.name = json::reqString(j, "name");
    if (j.contains("id") && !j["id"].is_null())
        p.id = json::reqString(j, "id");
    p.repeat = json::reqBool(j, "repeat");
    // The fallback is 1, not the member's default of -1, so a file without "rc" does not become an
    // endless program.
    p.rc = json::optInt(j, "rc", 1);
    p.delay = json::reqInt(j, "delay");
    p.endBr = json::reqInt(j, "endBr");
    // Read as 64 bits because an opaque colour such as 4278190080 does not fit a signed 32-bit
    // int.
    p.endColor = argbOf(json::reqInt64(j, "endColor"));
    if (j.contains("rows") && !j["rows"].is_null())
        for (const Json &s : json::reqArray(j, "rows"))
            p.rows.push_back(PixelRowProgram::fromJson(s));
    p.title = p.name;
    return p;
}

std::optional<PixelProgram> PixelProgram::fromFile(const QByteArray &bytes, QString *why)
{
    auto fail = [why](const QString &reason) -> std::optional<PixelProgram> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // The cut is made on the raw bytes, before decoding, so whatever trails the object never
    // reaches the UTF-8 decoder. No multi-byte UTF-8 sequence contains the byte of "}".
    const qsizetype end = bytes.lastIndexOf('}');
    if (end < 0)
        return fail(QStringLiteral("the file holds no object"));
    QString body = QString::fromUtf8(bytes.left(end + 1)).trimmed();
    body.truncate(body.lastIndexOf(QLatin1Char('}')) + 1);
    QString parseWhy;
    const std::optional<Json> j = json::parse(body, parseWhy);
    if (!j)
        return fail(parseWhy.isEmpty() ? QStringLiteral("the file is no JSON") : parseWhy);
    try {
        return fromJson(*j);
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

QString PixelProgram::idAt(const QDateTime &when)
{
    // Wednesday 01:02:03 is weekday 3 and second 3600 + 120 + 3 = 3723, so the id is "33723".
    const QTime t = when.time();
    const int seconds = t.hour() * 3600 + t.minute() * 60 + t.second();
    return QString::number(when.date().dayOfWeek()) + QString::number(seconds);
}

QString PixelProgram::freeId(const QDateTime &when, const QStringList &taken,
                             const std::function<quint32(quint32)> &draw)
{
    const QSet<QString> used(taken.begin(), taken.end());
    QString candidate = idAt(when);
    // The remainder keeps a supplied `draw` inside the bound even when it returns a larger number.
    auto next = [&draw](quint32 bound) {
        return draw ? draw(bound) % bound : QRandomGenerator::global()->bounded(bound);
    };
    // 7 x 86400 ids: a strip never holds that many programs, so this ends.
    for (int tries = 0; used.contains(candidate) && tries < 7 * 86400 * 4; ++tries) {
        // next(7) gives 0..6, hence the 1 added to reach the ISO weekdays 1..7; the seconds
        // 0..86399 need no shift.
        const quint32 weekday = 1 + next(7);
        const quint32 second = next(86400);
        candidate = QString::number(weekday) + QString::number(second);
    }
    return candidate;
}

// With start 5 and end 7 one press gives 6; the next is refused because 6 < 6 is false.
bool PixelRange::startPlus()
{
    if (!(start < end - 1))
        return false;
    start += 1;
    return true;
}

bool PixelRange::startMinus()
{
    if (!(start > lower))
        return false;
    start -= 1;
    return true;
}

bool PixelRange::endPlus()
{
    if (!(end < upper))
        return false;
    end += 1;
    return true;
}

bool PixelRange::endMinus()
{
    if (!(end > start + 1))
        return false;
    end -= 1;
    return true;
}

// Surrounding spaces are accepted, so " 12 " gives 12; "2.5" and numbers too large for int are
// refused like other text.
std::optional<int> pixelRepetitionsFromText(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v <= 0)
        return std::nullopt;
    return v;
}
