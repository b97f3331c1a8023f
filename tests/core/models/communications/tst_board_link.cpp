// The main road, end to end against the board emulator on loopback: a
// switched light's telegram leaves as a frame enciphered under its board's
// key, the board applies it, and the board's state report comes back through
// the receiver and the router to the light, which refreshes its views.

#include "core/models/communications/link_fixture.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/send_telegram.h"
#include "models/items/swl/swl.h"
#include "services/session.h"

#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

class TestBoardLink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void telegramThereAndReportBack();
    void reportPushedByTheBoard();
    void itemOfAFurtherBoardThroughTheMainBoard();

private:
    std::shared_ptr<Swl> lightOn(int itemId, int boardId);

    BoardEmulatorProcess emulator;
    Home h;
};

void TestBoardLink::initTestCase()
{
    QVERIFY2(emulator.start(emulatedBuilding(), {}, kMainHost), qPrintable(emulator.errorString()));
}

void TestBoardLink::init()
{
    configureLoopback(emulator.port());
    QVERIFY(signInToEmulator(h, emulator, Listening::Probing));
}

void TestBoardLink::cleanup()
{
    currentSession().links().stopListening();
    signOut();
    currentSession().settings().reset();
}

void TestBoardLink::cleanupTestCase() { QVERIFY(emulator.stop()); }

std::shared_ptr<Swl> TestBoardLink::lightOn(int itemId, int boardId)
{
    Item plain;
    plain.id = itemId;
    plain.building_id = 7;
    plain.device_id = boardId;
    auto light = std::make_shared<Swl>(&plain);
    light->setKind(ItemTypes::SW_LIGHT); // as the kind table's factory does
    light->setBuilding(h.building);
    for (auto &item : h.building->items)
        if (item->id == itemId)
            item = light;
    return light;
}

void TestBoardLink::telegramThereAndReportBack()
{
    auto light = lightOn(101, 11);
    int views = 0;
    QObject::connect(&*light, &Item::stateChanged, [&] { ++views; });
    const std::size_t mark = emulator.log().size();

    sendTelegram(*light, SWC_UPDATE_OUTPUT(101, 1));

    const auto in = emulator.waitForFrame("in", "COMM_BR_SEND_TELEGRAM", 5000, mark);
    QVERIFY(in);
    QCOMPARE(in->value("encrypted", false), true);
    QCOMPARE(in->value("board", ""), kMainUid.toStdString()); // read with the board's key
    QCOMPARE(text(in->at("body").at("packets")), text(Json::array({Json{{"id", 101}, {"com", 2}, {"st", 1}}})));
    QVERIFY(emulator.waitForFrame("out", "COMM_BR_UPDATE_ITEM", 5000, mark));

    QVERIFY(QTest::qWaitFor([&] { return light->st() == 1; }, 5000));
    QVERIFY(views >= 1);
}

void TestBoardLink::reportPushedByTheBoard()
{
    auto light = lightOn(101, 11);
    // The board reports to whoever spoke to it last.
    const std::size_t mark = emulator.log().size();
    sendTelegram(*light, FULL_STATE_REQUEST(101));
    QVERIFY(emulator.waitForFrame("out", "COMM_BR_UPDATE_ITEM", 5000, mark));
    int views = 0;
    QObject::connect(&*light, &Item::stateChanged, [&] { ++views; });
    const auto ok = emulator.control(Json{{"cmd", "setItem"}, {"id", 101}, {"state", Json{{"st", 7}}}});
    QVERIFY(ok && ok->value("ok", false));
    QVERIFY(QTest::qWaitFor([&] { return light->st() == 7; }, 5000));
    QVERIFY(views >= 1);
}

void TestBoardLink::itemOfAFurtherBoardThroughTheMainBoard()
{
    // Board 12 has no address of its own: its item goes through the main
    // board, and the main board's report reaches it.
    auto light = lightOn(201, 12);
    QVERIFY(light->selectDevice() == h.main);
    sendTelegram(*light, SWC_UPDATE_OUTPUT(201, 1));
    QVERIFY(QTest::qWaitFor([&] { return light->st() == 1; }, 5000));
}

QTEST_MAIN(TestBoardLink)
#include "tst_board_link.moc"
