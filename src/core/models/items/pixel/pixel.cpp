/*
 * Models a light strip: the constructor reads its options, onUpdateItem() folds board reports into
 * the PixelState, and the remaining methods send commands. Those commands are const and leave the
 * state alone, so a change shows only once the board reports it. Reports bring just the ids and
 * names of light programs, while their contents are saved and loaded as files over FTP. Several
 * methods depend on the program list having arrived: the default, start and end choices resolve
 * against it, program mode needs it non-empty, and new ids are chosen around it.
 */
#include "models/items/pixel/pixel.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/building.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/ftp/ftp.h"
#include "models/items/rgb/rgb.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/led_rows.h"
#include "models/items/option_values.h"

#include <QPointer>

namespace {
// Indexed by the PixelType value in both directions, so the order must match the enumerators and
// the loop bound of 4 must match the length.
const char *const kTypeNames[] = {"rgb", "dim", "relay", "singleColor"};
} // namespace

QString pixelTypeName(PixelType type) { return QString::fromLatin1(kTypeNames[int(type)]); }

std::optional<PixelType> pixelTypeFromOption(const QString &text)
{
    // An extra spelling of dim that the table lacks. It reads as dim but is written back by
    // pixelTypeName() as "dim".
    if (text == QLatin1String("single"))
        return PixelType::dim;
    for (int i = 0; i < 4; ++i)
        if (text == QLatin1String(kTypeNames[i]))
            return PixelType(i);
    return std::nullopt;
}

Pixel::Pixel(const Item *plain) : Item(plain)
{
    path = QStringLiteral("/0:/Pixel_%1/").arg(id);
    if (!options || !options->is_object())
        return;
    const Json &o = *options;
    // Without a "type" the default stays, but a text that names no type stops the construction.
    if (o.contains("type")) {
        const QString text = json::reqString(o, "type");
        const std::optional<PixelType> t = pixelTypeFromOption(text);
        if (!t)
            throw JsonReadError("\"type\" names no strip type: " + text.toStdString());
        type = *t;
    }
    if (o.contains("devices")) {
        int number = 0;
        for (const Json &d : json::reqArray(o, "devices")) {
            // Rows are numbered from 1 in the order of the list. "is_backward" goes through the
            // same reading as the other fields, though its value is not kept.
            PixelRow row;
            row.id = json::reqInt(d, "id");
            row.deviceId = json::reqInt(d, "device_id");
            row.pixelStart = json::reqInt(d, "pixel_start");
            row.pixelCount = json::reqInt(d, "pixel_count");
            (void)json::reqInt(d, "is_backward");
            row.number = ++number;
            devices.push_back(row);
        }
    }
}

QString PixelState::colorText() const { return argbText(color); }
QString PixelState::onColorText() const { return argbText(onColor); }
QString PixelState::offColorText() const { return argbText(offColor); }

QVariantList PixelState::programList() const
{
    QVariantList list;
    for (const PixelProgram &p : programs)
        list.append(QVariantMap{{QStringLiteral("id"), p.idText()}, {QStringLiteral("name"), p.name}});
    return list;
}

// The pointer leads into programs and is valid only until that list changes. Entries without an id
// are never matched.
const PixelProgram *PixelState::program(const QString &programId) const
{
    for (const PixelProgram &p : programs)
        if (p.id && *p.id == programId)
            return &p;
    return nullptr;
}

// Shorter times, zero and negative ones included, become 1000: 250 gives 1000, while 5000 stays.
int pixelConfigTimeout(int milliseconds) { return std::max(milliseconds, 1000); }

namespace {

// A program id as the board gives it: any value, taken as its text.
QString idText(const Json &v)
{
    // Strings are taken directly because dumping one would add quotes. A numeric id 7 becomes "7",
    // so it matches the same id given as text.
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_null())
        return {};
    return QString::fromStdString(json::dump(v));
}

// Turns the id under the key into a full program entry. A missing key or an id not in the list
// leaves the earlier choice in place, so a report cannot clear a choice this way.
void readProgramChoice(const Json &m, const char *key, const PixelState &s,
                       std::optional<PixelProgram> &field)
{
    auto v = m.find(key);
    if (v == m.end())
        return;
    if (const PixelProgram *p = s.program(idText(*v)))
        field = *p;
}

} // namespace

void Pixel::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    // A report with "users" only notifies the views; the rest of it is not read into the state.
    if (report::present(m, "users")) {
        emit stateChanged();
        return;
    }
    const int itemId = id;
    const bool committed = report::commit(*this, data, [itemId](const Json &m, PixelState &next) {
        ledrows::readOutputReport(m, next.st, next.color, next.sensorState, next.br, next.onBr,
                                  next.offBr, next.deactiveTime, next.stepDelay, next.timeout,
                                  next.onColor, next.offColor);
        if (auto v = report::optBool(m, "programMode"))
            next.programMode = *v;
        if (auto list = m.find("programs"); list != m.end() && !list->is_null()) {
            if (!list->is_array())
                throw JsonReadError("\"programs\" is no list");
            // Collected apart from next.programs, so a bad entry throws before that list is
            // touched.
            std::vector<PixelProgram> page;
            for (const Json &entry : *list) {
                if (!entry.is_object())
                    throw JsonReadError("a program entry is no map");
                page.emplace_back(itemId, json::reqString(entry, "name"),
                                  idText(entry.contains("id") ? entry["id"] : Json()));
            }
            // With "append" the page is added behind the programs already held: 10 held and 5
            // received make 15. Otherwise the page replaces them, and an empty list clears them.
            // Repeated ids are not merged.
            if (json::flag(m, "append"))
                next.programs.insert(next.programs.end(), page.begin(), page.end());
            else
                next.programs = std::move(page);
        }
        // Must follow the program list, because the choices are looked up in next.programs. A
        // report that brings a new program and also selects it therefore resolves.
        readProgramChoice(m, "defaultProgram", next, next.defaultProgram);
        readProgramChoice(m, "startProgram", next, next.startProgram);
        readProgramChoice(m, "endProgram", next, next.endProgram);
        ledrows::readEffect(m, next.effect, next.effectsCount);
    });
    // A report that was not committed causes neither a message nor a stateChanged.
    if (!committed)
        return;
    auto com = m.find("com");
    // The number to compare with comes from a play command built just for this, so it cannot drift
    // from the one playProgram() sends. The integer test comes first because "com" may hold
    // another type.
    if (com != m.end() && com->is_number_integer() && com->get<int>() == PLAY_PIXEL_PROGRAMS(id, {}).com()) {
        // Looked up after the commit, so programs from this same report are found. An unknown or
        // missing "pId" still shows the message, with an empty name.
        const PixelProgram *p = program(m.contains("pId") ? idText(m["pId"]) : QString());
        if (AccountServices *session = services())
            session->snackbar().show({}, session->text("pixelProgramRun").arg(p ? p->name : QString()));
    }
    emit stateChanged();
}

void Pixel::onClick() { sendOnOffCommand(st == 0 ? 1 : 0); }

void Pixel::onLongClick()
{
    // The list is asked for ahead of the state, since the program choices in a state report
    // resolve only against programs already held.
    getPixelPrograms();
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Pixel::sendOnOffCommand(std::optional<int> st_, std::optional<int> br_, std::optional<quint32> color_) const
{
    sendTelegram(*this, ledrows::onOffTelegram(id, *this, st_, br_, color_));
}

// Sends a complete configuration, not just the change: each program field missing from the change
// is filled from the current state. A choice that was never set goes out as an empty id.
void Pixel::sendConfigOutputCommand(const PixelConfigChange &c) const
{
    PIXEL_CONFIG_OUTPUT::Config k = ledrows::configOver(static_cast<const PixelState &>(*this), c);
    k.programMode = c.programMode.value_or(programMode);
    auto idOf = [](const std::optional<PixelProgram> &p) { return p ? p->idText() : QString(); };
    k.defaultProgram = c.defaultProgram.value_or(idOf(defaultProgram));
    k.startProgram = c.startProgram.value_or(idOf(startProgram));
    k.endProgram = c.endProgram.value_or(idOf(endProgram));
    sendTelegram(*this, PIXEL_CONFIG_OUTPUT(id, k));
}

void Pixel::changeProgramMode(bool on) const
{
    PixelConfigChange c;
    // Turning the mode on with no programs held sends it as off.
    c.programMode = on && !programs.empty();
    sendConfigOutputCommand(c);
}

void Pixel::getPixelPrograms() const { sendTelegram(*this, GET_PIXEL_PROGRAMS(id)); }
void Pixel::playProgram(const QString &programId) const { sendTelegram(*this, PLAY_PIXEL_PROGRAMS(id, programId)); }
void Pixel::deleteProgram(const QString &programId) const { sendTelegram(*this, DELETE_PIXEL_PROGRAM(id, programId)); }

QString Pixel::newProgramId(const QDateTime &when) const
{
    // Only programs already reported count as taken, so the list should have been fetched before
    // an id is chosen.
    QStringList taken;
    for (const PixelProgram &p : programs)
        taken.append(p.idText());
    return PixelProgram::freeId(when, taken);
}

bool Pixel::saveProgram(const PixelProgram &program, std::function<void(int r)> onSaved) const
{
    // The id forms the file's path, so a program without one cannot be stored. This return and the
    // next one end the call without running onSaved.
    if (!program.id || program.id->isEmpty())
        return false;
    const std::shared_ptr<KnxDevice> board = selectDevice();
    if (!board)
        return false;
    // The strip may be rebuilt by a synchronisation before the board answers:
    // the answer is handled with what it needs, not with this object.
    const std::shared_ptr<Building> building = getBuilding();
    const int itemId = id;
    const QString name = program.name;
    AccountServices *session = services();
    // Becomes null by itself if the snackbar is destroyed during the transfer, which is why the
    // handler tests it before each message.
    const QPointer<Snackbar> snackbar = session ? &session->snackbar() : nullptr;
    // Copied now so the handler can choose its texts without the session.
    const Language language = session ? session->language() : Language::fa;
    auto ftp = std::make_shared<FTP>(board);
    QObject::connect(ftp.get(), &FTP::sent, ftp.get(),
                     [building, itemId, name, snackbar, language, onSaved = std::move(onSaved)](int r) {
                         if (r == 0) {
                             // Looks the strip up again by id, since another object may stand for
                             // it by now, and asks for the list so the saved program appears in
                             // it.
                             if (building)
                                 if (auto it = building->findItem(itemId))
                                     sendTelegram(*it, GET_PIXEL_PROGRAMS(itemId));
                             if (snackbar)
                                 snackbar->show({}, AppLocalizations::text("pixelProgramSaved", language).arg(name));
                         } else if (snackbar) {
                             snackbar->show(AppLocalizations::text("pixelWarning", language),
                                            AppLocalizations::text("pixelProgramNotSaved", language).arg(name));
                         }
                         // Runs for success and failure alike, after the message, with r telling
                         // which: 0 means saved.
                         if (onSaved)
                             onSaved(r);
                     });
    return ftp->send(true, programPath(*program.id), program.fileBytes(), true, true);
}

// Reports the outcome through the callbacks, which are held by copy, so the handlers do not touch
// this object. Without a selected board it returns false and calls neither.
bool Pixel::loadProgram(const QString &programId, std::function<void(const PixelProgram &)> onLoaded,
                        std::function<void(const QString &)> onFailed) const
{
    const std::shared_ptr<KnxDevice> board = selectDevice();
    if (!board)
        return false;
    auto ftp = std::make_shared<FTP>(board);
    QObject::connect(ftp.get(), &FTP::received, ftp.get(), [onLoaded, onFailed](const QByteArray &bytes) {
        QString why;
        // A completed transfer can still fail here: bytes that do not parse as a program go to
        // onFailed with the parser's reason.
        if (std::optional<PixelProgram> p = PixelProgram::fromFile(bytes, &why)) {
            if (onLoaded)
                onLoaded(*p);
        } else {
            qWarning("light program not read: %s", qPrintable(why));
            if (onFailed)
                onFailed(why);
        }
    });
    // The second way to onFailed, for a transfer that broke off. The text carries the numeric
    // result, so r = 5 gives "transfer failed (5)".
    QObject::connect(ftp.get(), &FTP::failed, ftp.get(), [onFailed](int r) {
        if (onFailed)
            onFailed(QStringLiteral("transfer failed (%1)").arg(r));
    });
    return ftp->receive(programPath(programId));
}

std::optional<Json> Pixel::generateOptions() const
{
    // Throws when the item has no options. The single values may be absent and are then written as
    // null, whereas "devices" is read as a required array. Some keys change on the way:
    // "start_sensor_id" is written as "start" and "end_sensor_id" as "end".
    const Json &o = itemOptions::required(*this);
    return Json{{"start", itemOptions::value(o, "start_sensor_id")},
                {"end", itemOptions::value(o, "end_sensor_id")},
                {"type", itemOptions::value(o, "type")},
                {"color_sequence", itemOptions::value(o, "color_sequence")},
                {"devices", ledrows::boardRows(json::reqArray(o, "devices"))}};
}
