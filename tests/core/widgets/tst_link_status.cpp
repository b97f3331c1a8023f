// The status badges' rules as tables: which badge a board's link shows, how
// many signal bars a reported signal lights, and when the client counts as
// reaching the brokers.

#include "classes/images_list.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "widgets/link_status.h"

#include <QTest>

using LinkStatus::Badge;

// The badge column and QFETCH(Badge, badge) carry the enum through Qt's meta type system. The
// macro must stand at global scope, which is why it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Badge)

namespace {

// A broker client that only answers whether it is connected.
class StateClient : public MQTTBase
{
public:
    explicit StateClient(bool up) : up(up) {}
    QString name() const override { return QStringLiteral("state"); }
    bool isConnected() const override { return up; }
    // The remaining overrides are empty because the interface has to be filled before the class
    // can be created. No network is touched; the state is fixed by the constructor.
    void connectToBroker() override {}
    void disconnectFromBroker() override {}
    void setSubscriptions(const QStringList &) override {}
    QStringList subscriptions() const override { return {}; }
    void publish(const QString &, const QByteArray &) override {}
    bool up;
};

// A badge without a picture becomes an empty string, so the table can state "no picture" in the
// same column as the names.
QString pictureName(Badge badge)
{
    const std::optional<ImagesList> p = LinkStatus::picture(badge);
    return p ? imagesListName(*p) : QString();
}

} // namespace

// The badge rows run through the index form and, where the number is a real mode, through the enum
// form too, so both must agree. The signal and broker tests are independent of them.
class TestLinkStatus : public QObject
{
    Q_OBJECT

private slots:
    void badge_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("connType");
        QTest::addColumn<Badge>("badge");
        QTest::addColumn<QString>("picture");
        const int local = int(ConnectionMode::Local);
        const int internet = int(ConnectionMode::Internet);
        // The mode decides first. The connection type matters only for Internet, where 3 selects
        // the signal bars and the other listed types the globe; the rows for the other modes pass
        // 3 to show that it is ignored there.
        QTest::newRow("local") << local << 0 << Badge::Wifi << "Wifi";
        QTest::newRow("local on a mobile network is still Wi-Fi") << local << 3 << Badge::Wifi << "Wifi";
        QTest::newRow("internet, no ping yet") << internet << 0 << Badge::Globe << "Internet";
        QTest::newRow("internet, other type") << internet << 2 << Badge::Globe << "Internet";
        QTest::newRow("internet, type 4") << internet << 4 << Badge::Globe << "Internet";
        QTest::newRow("internet, mobile") << internet << 3 << Badge::SignalBars << "";
        QTest::newRow("wire") << int(ConnectionMode::Wire) << 3 << Badge::Tree << "Hub";
        QTest::newRow("blocked") << int(ConnectionMode::Blocked) << 3 << Badge::Block << "Blocked";
        QTest::newRow("not connected") << int(ConnectionMode::NotConnected) << 3 << Badge::Warning << "Warning";
        // An index outside the enum falls back to the warning badge on both sides of the list
        // instead of being cast to a mode that does not exist.
        QTest::newRow("index below the list") << -1 << 3 << Badge::Warning << "Warning";
        QTest::newRow("index above the list") << 5 << 3 << Badge::Warning << "Warning";
        QTest::newRow("far index") << 1000 << 0 << Badge::Warning << "Warning";
    }
    void badge()
    {
        QFETCH(int, mode);
        QFETCH(int, connType);
        QFETCH(Badge, badge);
        QFETCH(QString, picture);
        QCOMPARE(LinkStatus::badgeForIndex(mode, connType), badge);
        // Only numbers inside the enum are cast. Blocked serves as the upper end, so a mode added
        // behind it would have to move this bound.
        if (mode >= 0 && mode <= int(ConnectionMode::Blocked))
            QCOMPARE(LinkStatus::badgeFor(static_cast<ConnectionMode>(mode), connType), badge);
        QCOMPARE(pictureName(badge), picture);
    }

    void everyBadgeButTheBarsHasAPicture()
    {
        // The badges are listed by hand. A new one is not covered until it is added here or below.
        for (Badge b : {Badge::Wifi, Badge::Globe, Badge::Tree, Badge::Block, Badge::Warning})
            QVERIFY(LinkStatus::picture(b).has_value());
        QVERIFY(!LinkStatus::picture(Badge::SignalBars).has_value());
    }

    void bars_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("lit");
        // Zero lights nothing, then a bar is added at 1, 8, 16 and 24. The rows sit on both sides
        // of each step: 7 still lights one bar, 8 lights two.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("7") << 7 << 1;
        QTest::newRow("8") << 8 << 2;
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("16") << 16 << 3;
        QTest::newRow("23") << 23 << 3;
        QTest::newRow("24") << 24 << 4;
        QTest::newRow("31") << 31 << 4;
        QTest::newRow("above the scale") << 99 << 4;
        QTest::newRow("negative") << -5 << 0;
        // Adding to this value before limiting it would overflow. It must give four bars like any
        // other value from 24 up, and the smallest int none.
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << 4;
        QTest::newRow("smallest int") << std::numeric_limits<int>::min() << 0;
    }
    void bars()
    {
        QFETCH(int, signal);
        QFETCH(int, lit);
        QCOMPARE(LinkStatus::litBars(signal), lit);
        // The lit bars are always the first ones from the left.
        for (int bar = 1; bar <= LinkStatus::kBarCount; ++bar)
            QCOMPARE(LinkStatus::barLit(bar, signal), bar <= lit);
        // Bars are counted from 1, so 0 and 5 are outside and stay dark even at full signal. The 5
        // is written out while the loop uses kBarCount; a different bar count needs it changed
        // too.
        QVERIFY(!LinkStatus::barLit(0, signal));
        QVERIFY(!LinkStatus::barLit(5, signal));
    }

    void brokers_data()
    {
        // The numbers stand in for clients because the table then needs no objects; brokers()
        // builds them for each row.
        QTest::addColumn<QList<int>>("clients"); // 1 connected, 0 not, -1 a null entry
        QTest::addColumn<bool>("connected");
        QTest::newRow("none") << QList<int>{} << false;
        QTest::newRow("one up") << QList<int>{1} << true;
        QTest::newRow("one down") << QList<int>{0} << false;
        QTest::newRow("only the second up") << QList<int>{0, 1} << true;
        QTest::newRow("only the first up") << QList<int>{1, 0} << true;
        QTest::newRow("both down") << QList<int>{0, 0} << false;
        // A null entry counts as not connected and must not end the search: in the next row the
        // client behind it is up and decides the result.
        QTest::newRow("null entry") << QList<int>{-1, 0} << false;
        QTest::newRow("null then up") << QList<int>{-1, 1} << true;
    }
    void brokers()
    {
        QFETCH(QList<int>, clients);
        QFETCH(bool, connected);
        std::vector<std::shared_ptr<MQTTBase>> list;
        for (int c : clients)
            list.push_back(c < 0 ? nullptr : std::make_shared<StateClient>(c == 1));
        QCOMPARE(LinkStatus::anyBrokerConnected(list), connected);
    }
};

QTEST_GUILESS_MAIN(TestLinkStatus)
#include "tst_link_status.moc"
