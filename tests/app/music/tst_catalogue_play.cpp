// A catalogue song tapped on a tab, against the board emulator over loopback
// UDP: the zone's board gets one COMM_AUDIO_PLAY naming the song as a
// catalogue song (source 5) with every song of the list received so far.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "items/catalogue_views.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "support/emulated_home.h"
#include "support/test_session.h"

#include <QTest>

namespace {

constexpr int kBuilding = 8;
constexpr int kBoard = 14;
// The zone's id, which must be the same on the emulated board and in the app's building for the
// command to find it.
constexpr int kZone = 61;

// A missing field or one that is not a string gives an empty string, so log lines of another shape
// simply do not match.
QString text(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Only the id is expected in the command; the other fields fill the row. The path is on the local
// machine and the case does not fetch it.
Song catalogueSong(int id)
{
    Song s;
    s.id = id;
    s.uuid = QStringLiteral("song-%1").arg(id);
    s.name = QStringLiteral("Song %1").arg(id);
    s.artist = QStringLiteral("Aria Blue");
    s.path = QStringLiteral("https://127.0.0.1:9/musicFiles/Aria%20Blue/song-%1.mp3").arg(id);
    s.fileType = SongFileType::mp3_server;
    return s;
}

} // namespace

// Each case gets a new session and home from init(), so no log lines or zones carry over.
class TestCataloguePlay : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_session = std::make_unique<TestSession>();
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
    }
    void cleanup()
    {
        // The home goes first, in reverse order of creation, while the session still exists.
        m_home.reset();
        m_session.reset();
    }

    void tappedSongPlaysTheList()
    {
        const Json items = Json::array({Json{{"id", kZone}, {"kind", "music_player"}, {"options", Json{{"port", 2}}}}});
        QVERIFY2(m_home->start(items), qPrintable(m_home->error()));
        // The port is 2 here and in the board's options; the command's port is checked against it.
        m_home->addItem(ItemTypes::MUSIC_PLAYER, kZone, 2, std::nullopt, QStringLiteral("Living"));
        QVERIFY(m_home->link());

        CatalogueSongs songs(*m_session);
        songs.setBuildingId(kBuilding);
        songs.setItemId(kZone);
        // Two pages received: the list played is both, in server order.
        songs.addPage({catalogueSong(31), catalogueSong(7), catalogueSong(12)});
        songs.addPage({catalogueSong(40), catalogueSong(2)});
        QCOMPARE(songs.count(), 5);

        // The search starts at this length of the log, so frames from linking the home are not
        // taken for the tap.
        const std::size_t mark = m_home->log().size();
        // The key is the song's id as text. The song is on the second page, yet the first page has
        // to be in the command too.
        QVERIFY(songs.play(QStringLiteral("40")));
        std::optional<Json> frame;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::vector<Json> log = m_home->log();
                for (std::size_t i = mark; i < log.size(); ++i)
                    if (text(log[i], "event") == QLatin1String("frame") && text(log[i], "dir") == QLatin1String("in")
                        && text(log[i], "type") == QLatin1String("COMM_AUDIO_PLAY"))
                        frame = log[i];
                return frame.has_value();
            },
            10000));
        const Json &body = (*frame)["body"];
        // The ids are out of numeric order on purpose of the check: a sorted list would fail. The
        // length is 3 + 2 = 5.
        QCOMPARE(body["listArray"], Json::array({31, 7, 12, 40, 2}));
        QCOMPARE(body["source"], Json(5));
        QCOMPARE(body["port"], Json(2));
        QCOMPARE(body["length"], Json(5));

        // A zone the building lacks plays nothing.
        CatalogueSongs elsewhere(*m_session);
        elsewhere.setBuildingId(kBuilding);
        elsewhere.setItemId(999);
        elsewhere.addPage({catalogueSong(1)});
        // Song 1 is in this list, so only the missing zone 999 can make the call fail. The next
        // check is the reverse: the zone exists and the song does not.
        QVERIFY(!elsewhere.play(QStringLiteral("1")));
        QVERIFY(!songs.play(QStringLiteral("no such song")));
    }

private:
    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<EmulatedHome> m_home;
};

QTEST_MAIN(TestCataloguePlay)
#include "tst_catalogue_play.moc"
