/*
 * Carries out what the strip and stair views ask of an item, and turns the models' data into
 * values QML can hold. Nearly every call takes an ItemObject, casts its item to Pixel or Stair,
 * and does nothing or returns an empty or false result when the cast fails. Programs, steps and
 * stair settings travel as QVariantMap, with programs and steps passing through JSON on the way.
 * Loading and saving finish later: callbacks emit signals carrying the item id. The row and
 * program models are kept per ItemObject in m_lists and refreshed when the item or the language
 * changes.
 */
#include "led_strips.h"

#include <QQmlEngine>
#include "toolkit/view_session.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/pixel/pixel.h"
#include "models/items/stair/stair.h"
#include "models/time.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPointer>

#include <cmath>

namespace {

std::shared_ptr<Item> itemOf(ItemObject *object) { return object ? object->item() : nullptr; }

// Null for a null object as well as for an item of another class, so callers need only this one
// check.
std::shared_ptr<Pixel> stripOf(ItemObject *object)
{
    return std::dynamic_pointer_cast<Pixel>(itemOf(object));
}

std::shared_ptr<Stair> stairOf(ItemObject *object)
{
    return std::dynamic_pointer_cast<Stair>(itemOf(object));
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int rounded(double v) { return int(std::lround(v)); }

// Replaces the colour's alpha with FF, so half-transparent red 0x80FF0000 is sent as 0xFFFF0000.
quint32 argbOf(const QColor &c) { return 0xFF000000u | (quint32(c.rgba()) & 0x00FFFFFFu); }

// Goes through JSON text to get from the models' Json to Qt values; anything but a JSON object
// ends as an empty map.
QVariantMap mapOf(const Json &j)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(j))).toVariant().toMap();
}

QByteArray bytesOf(const QVariantMap &map)
{
    return QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact);
}

} // namespace

LedStrips *LedStrips::create(QQmlEngine *, QJSEngine *) { return new LedStrips(); }

QString LedStrips::typeOf(ItemObject *item) const
{
    if (auto strip = stripOf(item))
        return pixelTypeName(strip->type);
    if (auto stair = stairOf(item))
        return stairTypeName(stair->type);
    return {};
}

void LedStrips::switchOver(ItemObject *item) const
{
    if (auto i = itemOf(item))
        i->onClick();
}

void LedStrips::sendLevel(ItemObject *item, double br) const
{
    // The first argument, the one stopPrograms() sets to 0, stays empty here, so only the
    // brightness is given.
    if (auto strip = stripOf(item))
        strip->sendOnOffCommand({}, rounded(br));
    else if (auto stair = stairOf(item))
        stair->sendOnOffCommand({}, rounded(br));
}

void LedStrips::sendColor(ItemObject *item, const QColor &color) const
{
    if (auto strip = stripOf(item))
        strip->sendOnOffCommand({}, {}, argbOf(color));
    else if (auto stair = stairOf(item))
        stair->sendOnOffCommand({}, {}, argbOf(color));
}

void LedStrips::stopPrograms(ItemObject *item) const
{
    if (auto strip = stripOf(item))
        strip->sendOnOffCommand(0);
}

// Sends one setting per call: just the field named by `key` is filled in the change.
void LedStrips::setConfig(ItemObject *item, const QString &key, const QVariant &value) const
{
    PixelConfigChange c;
    // Converted before the key is known; the colour and text settings ignore it and read `value`
    // themselves.
    const int n = rounded(value.toDouble());
    if (key == QLatin1String("sensorState"))
        c.sensorState = n;
    else if (key == QLatin1String("stepDelay"))
        c.stepDelay = n;
    else if (key == QLatin1String("timeout"))
        c.timeout = pixelConfigTimeout(n);
    else if (key == QLatin1String("deactive"))
        c.deactive = n;
    else if (key == QLatin1String("onBr"))
        c.onBr = n;
    else if (key == QLatin1String("offBr"))
        c.offBr = n;
    else if (key == QLatin1String("onColor"))
        c.onColor = argbOf(value.value<QColor>());
    else if (key == QLatin1String("offColor"))
        c.offColor = argbOf(value.value<QColor>());
    else if (key == QLatin1String("effect")) {
        // Tested after rounding, so -0.4 counts as effect 0, while kPixelEffectCount itself is
        // already out of range and nothing is sent.
        if (n < 0 || n >= kPixelEffectCount)
            return;
        c.effect = n;
    } else if (key == QLatin1String("defaultProgram"))
        c.defaultProgram = value.toString();
    else if (key == QLatin1String("startProgram"))
        c.startProgram = value.toString();
    else if (key == QLatin1String("endProgram"))
        c.endProgram = value.toString();
    else
        return;
    // Reached only with a field set, since an unknown key has returned above; an empty change is
    // never sent.
    if (auto strip = stripOf(item))
        strip->sendConfigOutputCommand(c);
    else if (auto stair = stairOf(item))
        stair->sendConfigOutputCommand(c);
}

bool LedStrips::changeProgramMode(ItemObject *item, bool on) const
{
    auto strip = stripOf(item);
    if (!strip)
        return false;
    strip->changeProgramMode(on);
    // Switching off succeeds for any strip. Switching on reports false when the strip has no
    // programs, although the mode change has been passed on by then.
    return !on || !strip->programs.empty();
}

void LedStrips::playProgram(ItemObject *item, const QString &id) const
{
    if (auto strip = stripOf(item))
        strip->playProgram(id);
}

void LedStrips::deleteProgram(ItemObject *item, const QString &id) const
{
    if (auto strip = stripOf(item))
        strip->deleteProgram(id);
}

QVariantMap LedStrips::newProgram(ItemObject *item, const QString &name) const
{
    auto strip = stripOf(item);
    if (!strip)
        return {};
    // Only builds the map for editing; it reaches the strip when it is handed to saveProgram().
    return mapOf(PixelProgram(strip->id, name, strip->newProgramId(QDateTime::currentDateTime())).toJson());
}

bool LedStrips::loadProgram(ItemObject *item, const QString &id, bool copy)
{
    auto strip = stripOf(item);
    if (!strip)
        return false;
    const int itemId = strip->id;
    // The answer may come after this object or the strip is gone, so the callbacks hold both
    // weakly and carry the item id as a plain number.
    QPointer<LedStrips> self(this);
    std::weak_ptr<Pixel> weak = strip;
    return strip->loadProgram(
        id,
        [self, itemId, copy, weak](const PixelProgram &loaded) {
            if (!self)
                return;
            PixelProgram p = loaded;
            p.item = itemId;
            // A program without an id gets an empty one, which saveProgram() later replaces with a
            // new id.
            if (!p.id)
                p.id = QString();
            // A copy takes a new id and a marked name here, before the view sees it, so saving it
            // does not write over the program it came from.
            if (copy) {
                if (auto s = weak.lock())
                    p.id = s->newProgramId(QDateTime::currentDateTime());
                p.name = p.name + QStringLiteral(" - ") + viewSession().text("pixelCopy");
            }
            emit self->programLoaded(itemId, mapOf(p.toJson()));
        },
        [self, itemId](const QString &) {
            if (self) {
                viewSession().snackbar().show(viewSession().text("pixelWarning"),
                                              viewSession().text("pixelProgramNotRead"));
                emit self->programFailed(itemId);
            }
        });
}

bool LedStrips::saveProgram(ItemObject *item, const QVariantMap &program)
{
    auto strip = stripOf(item);
    if (!strip)
        return false;
    // The map comes back from the view, so it is parsed like a program file; if that fails,
    // nothing is sent and the caller gets false.
    std::optional<PixelProgram> p = PixelProgram::fromFile(bytesOf(program));
    if (!p)
        return false;
    p->item = strip->id;
    // An existing id is kept, so an edited program is saved under the id it was loaded with.
    if (!p->id || p->id->isEmpty())
        p->id = strip->newProgramId(QDateTime::currentDateTime());
    const int itemId = strip->id;
    const QString programId = *p->id;
    QPointer<LedStrips> self(this);
    return strip->saveProgram(*p, [self, itemId, programId](int r) {
        if (self)
            emit self->programSaved(itemId, programId, r);
    });
}

// Finds or makes the item's pair of models. A null item gets an entry too, with empty lists and no
// connections.
LedStrips::Lists &LedStrips::listsOf(ItemObject *item)
{
    auto it = m_lists.find(item);
    if (it != m_lists.end()) {
        // Read again for every new reader (unchanged rows signal nothing).
        refreshLists(item, *it);
        return *it;
    }
    Lists lists{new KeyedListModel({"rowId", "deviceId", "pixelStart", "pixelCount", "label"}, this),
                new ChoiceListModel(this)};
    // The models are handed to QML but belong to this object, so the engine's garbage collector
    // must not delete them.
    QQmlEngine::setObjectOwnership(lists.rows, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(lists.programs, QQmlEngine::CppOwnership);
    if (item) {
        // With the rows model as context, this connection and the language one end when that model
        // is deleted. The session can outlive the item, and a later language change would
        // otherwise use a dangling pointer.
        connect(item, &ItemObject::updated, lists.rows, [item, lists] { refreshLists(item, lists); });
        // A row's label ("Row 3") is a text of the language.
        connect(&viewSession(), &Session::languageChanged, lists.rows, [item, lists] { refreshLists(item, lists); });
        // By now the ItemObject part is already destroyed, so `item` serves only as a key. The
        // entry has to go, or a new object at the same address would find the old lists.
        connect(item, &QObject::destroyed, this, [this, item] {
            const Lists gone = m_lists.take(item);
            delete gone.rows;
            delete gone.programs;
        });
    }
    refreshLists(item, lists);
    return *m_lists.insert(item, lists);
}

// An item that is not a strip leaves both lists empty.
void LedStrips::refreshLists(ItemObject *item, const Lists &lists)
{
    KeyedListModel::Rows rows;
    QList<ChoiceListModel::Choice> programs;
    if (auto strip = stripOf(item)) {
        // The cells must stay in the order of the column names given to KeyedListModel in
        // listsOf().
        for (const PixelRow &r : strip->devices)
            rows.append({QString::number(r.id),
                         {r.id, r.deviceId, r.pixelStart, r.pixelCount, viewSession().text("pixelRow").arg(r.number)}});
        for (const PixelProgram &p : strip->programs)
            programs.append({p.idText(), p.name});
    }
    // The board's lists are not checked for repeats; each row still shows.
    KeyedListModel::makeKeysUnique(rows);
    lists.rows->setRows(std::move(rows));
    lists.programs->setChoices(programs);
}

// Either call refreshes both models, and the pointer stays the same until the item object is
// destroyed.
KeyedListModel *LedStrips::rows(ItemObject *item) { return listsOf(item).rows; }
ChoiceListModel *LedStrips::programs(ItemObject *item) { return listsOf(item).programs; }

QVariantMap LedStrips::newStep(ItemObject *item, int rowId) const
{
    auto strip = stripOf(item);
    if (!strip)
        return {};
    for (const PixelRow &r : strip->devices)
        if (r.id == rowId)
            return mapOf(PixelRowProgram::forRow(r, strip->type == PixelType::dim).toJson());
    return {};
}

// Reading the step into PixelRowProgram and writing it out again gives an independent copy; a step
// that cannot be read gives an empty map.
QVariantMap LedStrips::copyStep(const QVariantMap &step) const
{
    const std::optional<Json> j = json::parse(QString::fromUtf8(bytesOf(step)));
    if (!j)
        return {};
    try {
        return mapOf(PixelRowProgram::fromJson(*j).toJson());
    } catch (const std::exception &) {
        return {};
    }
}

int LedStrips::repetitions(const QString &text) const { return pixelRepetitionsFromText(text).value_or(0); }

// Read as 64 bits because opaque colours exceed a signed int: "4294901760" is 0xFFFF0000, red.
// Masking to the low 32 bits makes "-65536" the same red. Text that is no number gives black.
QColor LedStrips::colorOf(const QVariant &decimal) const
{
    bool ok = false;
    const qint64 v = decimal.toString().toLongLong(&ok);
    return ok ? QColor::fromRgba(QRgb(quint32(quint64(v) & 0xFFFFFFFFu))) : QColor(Qt::black);
}

QString LedStrips::decimalOf(const QColor &color) const { return QString::number(argbOf(color)); }

// Fractions of a millisecond are cut off, not rounded: 1999.9 counts as 1999.
QString LedStrips::durationText(double milliseconds) const
{
    return Time::fromMilliseconds(qint64(milliseconds)).getTimeString(viewSession().language());
}

// Keeps no state: the view passes the range in and takes the stepped one back. An unknown button
// applies no step.
QVariantMap LedStrips::rangeStep(const QVariantMap &range, const QString &button) const
{
    PixelRange r{range.value(QStringLiteral("lower")).toDouble(), range.value(QStringLiteral("upper")).toDouble(),
                 range.value(QStringLiteral("start")).toDouble(), range.value(QStringLiteral("end")).toDouble()};
    if (button == QLatin1String("startPlus"))
        r.startPlus();
    else if (button == QLatin1String("startMinus"))
        r.startMinus();
    else if (button == QLatin1String("endPlus"))
        r.endPlus();
    else if (button == QLatin1String("endMinus"))
        r.endMinus();
    return {{QStringLiteral("lower"), r.lower}, {QStringLiteral("upper"), r.upper},
            {QStringLiteral("start"), r.start}, {QStringLiteral("end"), r.end}};
}

QVariantMap LedStrips::stairConfig(ItemObject *item) const
{
    auto stair = stairOf(item);
    if (!stair)
        return {};
    const StairConfig c = stair->config();
    return {{QStringLiteral("startSensorId"), c.startSensorId}, {QStringLiteral("endSensorId"), c.endSensorId},
            {QStringLiteral("type"), stairTypeName(c.type)},   {QStringLiteral("startOn"), c.startOn},
            {QStringLiteral("stairCount"), c.stairCount}};
}

namespace {
// Reads the keys stairConfig() writes, so the two must change together. Missing numbers become 0
// and an unknown type name becomes dim.
StairConfig configOf(const QVariantMap &m)
{
    StairConfig c;
    c.startSensorId = m.value(QStringLiteral("startSensorId")).toInt();
    c.endSensorId = m.value(QStringLiteral("endSensorId")).toInt();
    c.type = stairTypeFromName(m.value(QStringLiteral("type")).toString()).value_or(StairType::dim);
    c.startOn = m.value(QStringLiteral("startOn")).toInt();
    c.stairCount = m.value(QStringLiteral("stairCount")).toInt();
    return c;
}
} // namespace

QString LedStrips::stairTypeTitle(const QString &type) const
{
    const std::optional<StairType> t = stairTypeFromName(type);
    // The leading :: is needed because this method's own name hides the free function.
    return t ? ::stairTypeTitle(*t) : QString();
}

bool LedStrips::stairConfigComplete(const QVariantMap &config) const { return configOf(config).complete(); }

// Text that gives no number is -1 here, unlike repetitions(), which answers 0.
int LedStrips::stairNumber(const QString &text) const { return stairNumberFromText(text).value_or(-1); }

void LedStrips::saveStairConfig(ItemObject *item, const QVariantMap &config)
{
    auto stair = stairOf(item);
    if (!stair)
        return;
    const int itemId = stair->id;
    QPointer<LedStrips> self(this);
    // Captures the session's auth instead of `this`, so it can still run after this object is
    // gone. The local save comes before the synchronization, which takes over `done`.
    auto saveAndSynchronize = [&auth = viewSession().auth()](std::function<void()> done) {
        auth.save();
        auth.synchronize(std::move(done));
    };
    Stair::saveConfig(stair, configOf(config), saveAndSynchronize, [self, itemId](Stair::Saved result) {
        // The success message shows even if this object is gone; a failure is reported only
        // through the signal, as false.
        if (result == Stair::Saved::Saved)
            viewSession().snackbar().show({}, viewSession().text("stairSaved"));
        if (self)
            emit self->stairSaved(itemId, result == Stair::Saved::Saved);
    });
}
