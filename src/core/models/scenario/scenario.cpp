/*
 * Records item telegrams and music steps as a scene, replays them into the items and converts the
 * scene to and from JSON. A recorded telegram replaces an older one of the same kind, then is
 * stored and shown on its item; replay shows the stored ones through the same updateItem. Both
 * first keep the item's earlier state in m_before, which the removal of its packets uses to put
 * the item back. That state is not part of any JSON form, so a scene read from JSON needs
 * loadPacketsToItems before removePackets can restore what an item showed.
 */
#include "models/scenario/scenario.h"

#include "classes/app_localizations.h"
#include "models/building.h"
#include "models/item.h"
#include "models/scenario/smart_scenario.h"

#include <QDebug>
#include <QStringDecoder>

#include <algorithm>
#include <exception>

namespace {

constexpr int kSecondsPerDay = 24 * 3600;

// Makes a missing key and a null look the same to fromJson. The pointer leads into j, so it is
// valid only while j lives unchanged.
const Json *sceneValue(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

const Json &arrayOf(const Json &value, const char *key)
{
    if (!value.is_array())
        throw JsonReadError(std::string("\"") + key + "\" is not a list");
    return value;
}

// Gives an id only for a JSON integer: 5 counts, "5" and 5.0 do not. A packet without one can
// still be recorded and written to the file, but no item is looked up for it.
std::optional<int> intId(const Json &packet)
{
    if (!packet.is_object())
        return std::nullopt;
    const auto it = packet.find("id");
    if (it == packet.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<int>();
}

// Both packets must hold both keys, so two packets that lack "com" do not match. The earlier one
// is checked for being an object because fromJson lets null packets in; handlePackets has already
// checked the new one.
bool sameTelegram(const Json &earlier, const Json &packet)
{
    if (!earlier.is_object())
        return false;
    const auto a = earlier.find("id"), b = packet.find("id");
    const auto ac = earlier.find("com"), bc = packet.find("com");
    return a != earlier.end() && b != packet.end() && ac != earlier.end() && bc != packet.end()
           && *a == *b && *ac == *bc;
}

// The signal goes out even when the item throws, so its views still follow whatever part of the
// state was taken over.
void refresh(Item &item, const Json &state)
{
    try {
        item.onUpdateItem(state);
    } catch (const std::exception &e) {
        qWarning().noquote() << "unable load to item" << item.id << ":" << e.what();
    }
    emit item.stateChanged();
}

} // namespace

Scenario::Scenario(const QString &name_) : name(name_) {}

QString Scenario::defaultName(Language language)
{
    return language == Language::fa ? QStringLiteral("سناریو جدید") : QStringLiteral("New Scenario");
}

QString Scenario::defaultName() { return defaultName(Language::en); }

Scenario Scenario::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a scene is not an object");
    Scenario s;
    s.id = json::optString(j, "id");
    s.name = json::optString(j, "name");
    s.title = s.name;
    s.size = json::optInt(j, "size");
    s.index = json::optInt(j, "index");
    if (const Json *has = sceneValue(j, "hasMusic"))
        for (const Json &e : arrayOf(*has, "hasMusic")) {
            if (!e.is_number_integer())
                throw JsonReadError("\"hasMusic\" holds a value that is not an integer");
            s.hasMusic.push_back(e.get<int>());
        }
    if (const Json *packets = sceneValue(j, "packets"))
        for (const Json &e : arrayOf(*packets, "packets")) {
            // A null packet is kept in the list, unlike a null music step, so code that walks
            // packets has to check for an object first.
            if (!e.is_object() && !e.is_null())
                throw JsonReadError("\"packets\" holds a value that is not a map");
            s.packets.push_back(e);
        }
    if (const Json *music = sceneValue(j, "music"))
        for (const Json &e : arrayOf(*music, "music")) {
            if (e.is_null())
                continue;
            if (!e.is_object())
                throw JsonReadError("\"music\" holds a value that is not a map");
            s.music.push_back(ScenarioMusic::fromJson(e));
        }
    return s;
}

Json Scenario::toJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    j["title"] = title.toStdString();
    j["size"] = size;
    j["index"] = index;
    j["hasMusic"] = Json(hasMusic);
    j["packets"] = Json(packets);
    Json steps = Json::array();
    for (const ScenarioMusic &m : music)
        steps.push_back(m.toJson(id));
    j["music"] = std::move(steps);
    return j;
}

Json Scenario::toDbJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    j["title"] = title.toStdString();
    return j;
}

QString Scenario::folder() { return QStringLiteral("/0:/Scenes/"); }

bool Scenario::isSafeId(const QString &id) { return SmartScenario::isSafeId(id); }

QByteArray Scenario::fileBytes() const { return QByteArray::fromStdString(json::dump(toJson())); }

QString Scenario::cleanFileText(const QByteArray &bytes)
{
    // The cut comes before decoding so that stray bytes after the scene cannot fail the UTF-8
    // check. It cannot split a character, because the byte of "}" does not occur inside a
    // multi-byte UTF-8 sequence.
    const qsizetype last = bytes.lastIndexOf('}');
    if (last < 0)
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes.left(last + 1));
    // The decoder does its work when the result becomes a QString, so the error flag means
    // something only after that line.
    if (utf8.hasError())
        throw JsonReadError("the scene file is not UTF-8 text");
    text = text.trimmed();
    // Removing these can uncover blanks that the first trim could not reach, as in NUL, space,
    // "{"; the trim in the return takes them off.
    text.remove(QChar(0));
    text.remove(QChar(8));
    const qsizetype end = text.lastIndexOf(QLatin1Char('}'));
    return end < 0 ? QString() : text.left(end + 1).trimmed();
}

void Scenario::handlePackets(const std::vector<Json> &commandPackets, Building &building)
{
    for (const Json &packet : commandPackets) {
        if (!packet.is_object())
            continue;
        // The newer packet goes to the end instead of taking the old place: with "com" 1
        // throughout, ids 5, 7, 5 leave 7, 5, so the replay follows the last change of each.
        if (!packet.contains("remoteId"))
            std::erase_if(packets, [&](const Json &earlier) { return sameTelegram(earlier, packet); });
        const std::optional<int> itemId = intId(packet);
        // This must run before the packet is stored and shown: afterwards hasPacketsOf would find
        // this very packet, and the item would already hold the recorded state instead of its own.
        if (itemId && !m_before.contains(*itemId) && !hasPacketsOf(*itemId))
            if (const std::shared_ptr<Item> item = building.findItem(*itemId))
                keepBefore(*item);
        packets.push_back(Json(packet));
        if (itemId)
            updateItem(*itemId, packet, building);
    }
}

void Scenario::updateItem(int itemId, const Json &packet, Building &building)
{
    for (const std::shared_ptr<Item> &item : building.items) {
        if (item && item->id == itemId) {
            try {
                // An exception is caught per item, so one that rejects a packet does not stop the
                // packets after it.
                item->onUpdateItem(packet);
            } catch (const std::exception &e) {
                qWarning().noquote() << "unable load to item" << itemId << ":" << e.what();
            }
            emit item->stateChanged();
            return;
        }
    }
}

void Scenario::loadPacketsToItems(Building &building)
{
    for (const Json &packet : packets) {
        const std::optional<int> itemId = intId(packet);
        if (!itemId)
            continue;
        // hasPacketsOf is not asked here, since it would be true for each of these packets. With
        // several packets for one item, only the first keeps its state; the later ones find the
        // entry and leave it alone.
        if (!m_before.contains(*itemId))
            if (const std::shared_ptr<Item> item = building.findItem(*itemId))
                keepBefore(*item);
        updateItem(*itemId, packet, building);
    }
}

bool Scenario::hasPacketsOf(int itemId) const
{
    // An empty optional equals no int, so packets without an integer id are passed over.
    return std::any_of(packets.begin(), packets.end(),
                       [itemId](const Json &p) { return intId(p) == itemId; });
}

bool Scenario::hasMusicOnPort(int port) const
{
    return std::any_of(music.begin(), music.end(), [port](const ScenarioMusic &m) { return m.port == port; });
}

void Scenario::removePackets(Item &item)
{
    std::erase_if(packets, [&](const Json &p) { return intId(p) == item.id; });
    const auto it = m_before.find(item.id);
    if (it == m_before.end()) {
        refresh(item, Json::object());
        return;
    }
    // Copied because the erase destroys the entry. The entry has to go so that the next recording
    // of this item keeps the state it has then.
    const Before before = it->second;
    m_before.erase(it);
    // The recorded packets changed the item's fields; a report merged back
    // in would not undo keys the board never reported, so the fields kept
    // at the first step go back whole where the kind keeps any.
    if (before.fields.isValid()) {
        item.putBackState(before.fields);
        emit item.stateChanged();
        return;
    }
    refresh(item, before.report);
}

void Scenario::keepBefore(const Item &item)
{
    // Overwrites an existing entry, so callers check m_before first; a second call after a packet
    // was shown would lose the true starting state.
    m_before[item.id] = Before{item.lastReport, item.keptState()};
}

void Scenario::removeRemotePackets(const QString &remoteId, Item &transmitter)
{
    bool ok = false;
    const int wanted = remoteId.toInt(&ok);
    const int key = ok ? wanted : 0;
    std::erase_if(packets, [key](const Json &p) {
        if (!p.is_object())
            return false;
        const auto it = p.find("remoteId");
        return it != p.end() && it->is_number_integer() && it->get<int>() == key;
    });
    refresh(transmitter, Json::object());
}

void Scenario::removeMusic(Item &player)
{
    std::erase_if(music, [&](const ScenarioMusic &m) { return m.sameZone(player.id, player.on); });
    rebuildHasMusic();
    refresh(player, Json::object());
}

void Scenario::syncMusic(const ScenarioMusic &step)
{
    std::erase_if(music, [&](const ScenarioMusic &m) { return m.sameZone(step.id, step.port); });
    music.push_back(step);
    rebuildHasMusic();
}

void Scenario::rebuildHasMusic()
{
    // hasMusic is derived from music and has to be rebuilt after each change to it. A player with
    // two steps is listed twice.
    hasMusic.clear();
    for (const ScenarioMusic &m : music)
        hasMusic.push_back(m.id);
}

QString Scenario::createNewUniqueID(const QDateTime &now, const std::vector<Scenario> &taken)
{
    const int weekday = now.date().dayOfWeek(); // 1 Monday .. 7 Sunday
    const QTime t = now.time();
    // Monday 08:00:00 gives 28800 seconds and the id "128800"; if that is taken, "128801" is tried
    // next.
    int seconds = t.hour() * 3600 + t.minute() * 60 + t.second();
    auto idOf = [weekday](int s) { return QString::number(weekday) + QString::number(s); };
    for (int tries = 0; tries < kSecondsPerDay; ++tries) {
        const QString candidate = idOf(seconds);
        if (std::none_of(taken.begin(), taken.end(), [&](const Scenario &s) { return s.id == candidate; }))
            return candidate;
        // Wraps at midnight while the weekday digit stays: after "786399" (Sunday 23:59:59) comes
        // "70".
        seconds = (seconds + 1) % kSecondsPerDay;
    }
    return idOf(seconds);
}
