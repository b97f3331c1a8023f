// For the SD-card storage's Qt Quick Tests, reached from QML as
// `musicSdFixture`: building 36 on a board emulator on loopback with the
// music player 51 "Living" (port 1), whose card holds the folders A (Old,
// a.mp3, b.mp3), B and Music (Pop, song.mp3). Commands and command files
// travel over real UDP.

#include "quick_test_hooks.h"
#include "support/emulated_home.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class MusicSdFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool startBoard()
    {
        tearDown();
        const Json items = Json::array({Json{{"id", 51}, {"kind", "music_player"}, {"options", Json{{"port", 1}}}}});
        const Json sd{{"A", Json{{"Old", Json::object()}, {"a.mp3", 10}, {"b.mp3", 20}}},
                      {"B", Json::object()},
                      {"Music", Json{{"Pop", Json::object()}, {"song.mp3", 5}}}};
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
        if (!m_home->start(items, Json::object(), Json{{"sd", sd}})) {
            m_error = m_home->error();
            return false;
        }
        m_home->addItem(ItemTypes::MUSIC_PLAYER, 51, 1, std::nullopt, QStringLiteral("Living"));
        if (!m_home->link()) {
            m_error = QStringLiteral("the board link could not listen");
            return false;
        }
        return true;
    }
    Q_INVOKABLE void tearDown() { m_home.reset(); }
    Q_INVOKABLE int buildingId() const { return kBuilding; }
    Q_INVOKABLE QString boardError() const { return m_error; }
    Q_INVOKABLE QString boardLog() { return m_home ? m_home->logText() : QString(); }
    // The bodies of the frames of that type that reached the board, as JSON text.
    Q_INVOKABLE QStringList frames(const QString &type)
    {
        QStringList out;
        for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
            if (line.value("event", "") == "frame" && line.value("dir", "") == "in"
                && line.value("type", "") == type.toStdString() && line.contains("body"))
                out << QString::fromStdString(json::dump(line["body"]));
        return out;
    }
    // The texts the board stored as that file.
    Q_INVOKABLE QStringList stored(const QString &path)
    {
        QStringList out;
        for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
            if (line.value("event", "") == "transfer" && line.value("action", "") == "stored"
                && line.value("path", "") == path.toStdString())
                out << QString::fromStdString(line.value("text", std::string()));
        return out;
    }

private:
    static constexpr int kBuilding = 36;
    static constexpr int kBoard = 37;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new MusicSdFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("musicSdFixture"), fixture);
});

} // namespace

#include "music_sd_hooks.moc"
