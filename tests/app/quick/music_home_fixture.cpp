/*
 * Builds an emulated home from the fixed setup and answers questions about it by filtering the
 * emulator's log. While no home exists, before startBoard() or after tearDown(), the queries give
 * empty text, empty lists or null.
 */
#include "music_home_fixture.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"

MusicHomeFixture::MusicHomeFixture(Home home, QObject *parent) : QObject(parent), m_setup(std::move(home)) {}

MusicHomeFixture::~MusicHomeFixture() = default;

bool MusicHomeFixture::startBoard()
{
    // Virtual call, so an override's own clean-up also runs before each new start.
    tearDown();
    Json items = Json::array();
    for (const Zone &z : m_setup.zones) {
        Json options{{"port", z.port}};
        // Merged after the port, so a "port" key among boardOptions would win over z.port.
        options.update(z.boardOptions);
        items.push_back(Json{{"id", z.id}, {"kind", "music_player"}, {"options", options}});
    }
    m_home = std::make_unique<EmulatedHome>(m_setup.building, m_setup.board);
    // A failed start keeps m_home, so boardLog() can still be asked why.
    if (!m_home->start(items, m_setup.files, m_setup.boardFields)) {
        m_error = m_home->error();
        return false;
    }
    for (const Zone &z : m_setup.zones)
        m_home->addItem(ItemTypes::MUSIC_PLAYER, z.id, z.port, z.options, z.name);
    furnish(*m_home->building());
    if (!m_home->link()) {
        m_error = QStringLiteral("the board link could not listen");
        return false;
    }
    return true;
}

void MusicHomeFixture::tearDown() { m_home.reset(); }

QString MusicHomeFixture::boardLog() { return m_home ? m_home->logText() : QString(); }

QStringList MusicHomeFixture::frames(const QString &type)
{
    QStringList out;
    // The conditional yields a vector by value, which the loop keeps alive until it ends.
    for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
        if (line.value("event", "") == "frame" && line.value("dir", "") == "in"
            && line.value("type", "") == type.toStdString() && line.contains("body"))
            out << QString::fromStdString(json::dump(line["body"]));
    return out;
}

QStringList MusicHomeFixture::stored(const QString &path)
{
    QStringList out;
    // Each store of the path adds an entry, an empty one if the line has no "text".
    for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
        if (line.value("event", "") == "transfer" && line.value("action", "") == "stored"
            && line.value("path", "") == path.toStdString())
            out << QString::fromStdString(line.value("text", std::string()));
    return out;
}

std::shared_ptr<MusicPlayer> MusicHomeFixture::player(int itemId) const
{
    // Null also when the id belongs to an item of another kind.
    return m_home ? std::dynamic_pointer_cast<MusicPlayer>(m_home->building()->findItem(itemId)) : nullptr;
}
