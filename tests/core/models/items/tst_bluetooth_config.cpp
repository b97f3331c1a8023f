// A music board's Bluetooth settings file: how its text reads, and that the
// Bluetooth reports that arrive while the file is being read start no
// second read.

#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp_data.h"
#include "models/items/music_player/bluetooth_config.h"
#include "models/items/music_player/music_player.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "support/test_session.h"

#include <QTest>

#include <memory>

// Feeds raw file bytes to BluetoothConfig::take and compares the JSON it keeps, then plays
// Bluetooth reports against a read that has started and never finishes. The parsing rows need no
// player, so that object is built with a null one. The second test needs a real player and
// session, because the read shows up in two places: the commands passed to the link sink and the
// session's list of transfers.
class TestBluetoothConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("config"); // "" none
        // The explicit length keeps the zero bytes, which would otherwise end the literal: 28
        // characters of JSON, two zeros and a line break make 31. A file without "secure" gets
        // true.
        QTest::newRow("no secure, zeros and a line break after")
            << QByteArray("{\"name\":\"Hall\",\"pin\":\"1234\"}\0\0\n", 31)
            << R"({"name":"Hall","pin":"1234","secure":true})";
        QTest::newRow("secure false kept") << QByteArray(R"(  {"secure":false,"name":"A"} junk)")
                                           << R"({"secure":false,"name":"A"})";
        QTest::newRow("no brace") << QByteArray("name=Hall") << QString();
        QTest::newRow("not JSON") << QByteArray("{name: Hall}") << QString();
        // The braces inside the array do not count as a settings object.
        QTest::newRow("an array") << QByteArray("[{}]") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, config);
        BluetoothConfig bt(nullptr);
        // An empty expected text means take returns false and config() holds nothing.
        QCOMPARE(bt.take(file), !config.isEmpty());
        const std::optional<Json> &taken = bt.config();
        QCOMPARE(taken ? QString::fromStdString(json::dump(*taken)) : QString(), config);
    }

    // Two Bluetooth reports while the file is still on its way: one read.
    void reportsDuringAReadStartOne()
    {
        TestSession session;
        KindFixture f;
        int reads = 0;
        // The comparison adds 1 for a start of a file read and 0 for other commands.
        session.links().setSink([&](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            reads += c.commandType() == CommandTypes::COMM_FTP_START;
        });
        auto player = std::dynamic_pointer_cast<MusicPlayer>(f.addItem(ItemTypes::MUSIC_PLAYER, 40, 1));
        QVERIFY(player);
        BluetoothConfig bt(player);
        QVERIFY(bt.load());
        QByteArray frame(3, '\0');
        frame[1] = char(4);
        frame[2] = char(14); // COMM_AUDIO_BT_CHANGE_PIN
        const ReceivedCommand pin(frame);
        player->onUpdateItem(Json{{"port", 1}, {"r", 0}}, &pin);
        player->onUpdateItem(Json{{"port", 1}, {"r", 0}}, &pin);
        // A second load is refused while the first is still pending.
        QVERIFY(!bt.load());
        int pending = 0;
        for (const std::shared_ptr<FtpData> &t : session.transfers().entries())
            pending += t->path == BluetoothConfig::filePath();
        // Checked apart from the start count, since a transfer could wait in the list without
        // having been started.
        QCOMPARE(pending, 1);
        QCOMPARE(reads, 1);
        QVERIFY(!bt.loaded());
    }
};

QTEST_GUILESS_MAIN(TestBluetoothConfig)
#include "tst_bluetooth_config.moc"
