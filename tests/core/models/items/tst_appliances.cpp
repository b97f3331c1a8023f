// Sockets, shutters, doors and locks, fan coils and the transfer switch on
// their main roads: what each action sends, the one state a socket keeps at
// once, the shutter's picture steps and the lock's open display on injected
// time, and the rules the dialogs show (band, speed, pictures).

#include "models/building.h"
#include "models/items/ats/ats.h"
#include "models/items/curtain/curtain.h"
#include "models/items/door/door.h"
#include "models/items/door_lock/door_lock.h"
#include "models/items/fan_coil/fan_coil_common_interface.h"
#include "models/items/outlet/outlet.h"
#include "models/items/thermostatic_controller/thermostatic_controller.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <utility>
#include "support/test_session.h"

namespace {

// The text has to be valid JSON, since the result is dereferenced without a check. A row that
// means "none" must be sorted out before this call, as curtainOptions does with its empty options.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }

// A property of a kind's state value as QML reads it.
QVariant stateProperty(const Item &item, const char *name)
{
    // The local QVariant owns the value that readOnGadget reads through constData(), so it has to
    // live until the read is done.
    const QVariant state = item.stateValue();
    const QMetaObject *meta = state.metaType().metaObject();
    // A state that is no gadget, or a name it does not have, gives an invalid QVariant. That
    // converts to false, 0 or "", so a misspelt name can still match an expectation of false or 0.
    const int index = meta ? meta->indexOfProperty(name) : -1;
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(state.constData());
}

} // namespace

// Drives the items on a fake clock: a test adds an item, feeds it board reports as JSON and
// compares fields, the state value QML sees, and the packets sent. Packets are compared as exact
// text, so the order of their keys counts too. Nothing delayed happens until the test runs it.
class TestAppliances : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each data row, so no row
    // sees the items, packets or armed steps of another.
    void init();
    void cleanup();

    // Qt Test pairs a function with its _data slot by name and runs it once per row. The names in
    // QFETCH must match the column names and types declared there.
    void outletCommands_data();
    void outletCommands();
    void outletTapOpensTheDialog();
    void outletReports();
    void outletPictures_data();
    void outletPictures();

    void curtainOptions_data();
    void curtainOptions();
    void curtainSteps();
    void curtainStopsAndRestarts();
    void curtainShowsItsTravel();
    void curtainCommands();

    void doorReportsAndCommands();
    void lockOpenDisplay();
    void lockSendsOnePulse();

    void fanCoilBand_data();
    void fanCoilBand();
    void fanCoilSpeed_data();
    void fanCoilSpeed();
    void fanCoilCommands();
    void fanCoilReports_data();
    void fanCoilReports();

    void atsCommands();
    void atsReports();

private:
    // The armed steps, run by the test.
    void runArmed(int expectedDelay);
    // Counts what still waits in the clock, including a step the item has since cancelled. Tests
    // drop such leftovers before they rely on the count again.
    int armedCount() const { return m_time->pending(); }

    std::optional<KindFixture> m_f;
    std::unique_ptr<Session> m_session;
    // Not owned: the clock belongs to the session, so this pointer is good only between init and
    // cleanup.
    FakeClock *m_time = nullptr; // its clock: the steps wait for the test
};

void TestAppliances::init()
{
    auto clock = std::make_unique<FakeClock>();
    // The raw pointer must be taken before the clock is moved into the session; afterwards the
    // unique_ptr is empty.
    m_time = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock));
    m_f.emplace(7);
}

void TestAppliances::cleanup()
{
    // Torn down in the reverse order of init, so the fixture and its items never outlive the
    // session they were built under.
    m_f.reset();
    m_session.reset();
}

// Runs the one step that is waiting. Comparing the whole list of delays fails if nothing is armed,
// if two steps are armed, or if the delay differs. A failed check returns from this helper only,
// not from the test that called it.
void TestAppliances::runArmed(int expectedDelay)
{
    QCOMPARE(m_time->delays(), QList<int>{expectedDelay});
    QVERIFY(m_time->runNext());
}

// ----- Socket -----

void TestAppliances::outletCommands_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("protectedAfter");
    QTest::addColumn<int>("delayAfter");
    // A protection press turns over only the protected flag; st 1 and delay 3000 go out as last
    // reported. Keys absent from the first report count as 0, as the delay of the next row shows.
    QTest::newRow("protection press") << R"({"st":1,"delay":3000,"protected":0})" << "protect"
                                      << R"({"id":10,"com":3,"st":1,"delay":3000,"protected":1})" << 1 << 3000;
    QTest::newRow("unprotect") << R"({"st":0,"protected":1})" << "protect"
                               << R"({"id":10,"com":3,"st":0,"delay":0,"protected":0})" << 0 << 0;
    QTest::newRow("one minute delay") << R"({"st":1})" << "delay60000"
                                      << R"({"id":10,"com":10,"st":1,"delay":60000,"protected":0})" << 0 << 60000;
    // The delay is cut to 240000 (4 x 60000) before it is used, so the packet and the value kept
    // on the socket both hold 240000, not 300000.
    QTest::newRow("delay beyond 4 minutes") << R"({"st":0})" << "delay300000"
                                            << R"({"id":10,"com":10,"st":0,"delay":240000,"protected":0})" << 0
                                            << 240000;
    QTest::newRow("switch on") << R"({"st":0})" << "switch"
                               << R"({"id":10,"com":2,"st":1,"delay":0,"protected":0})" << 0 << 0;
    // An st of 2 counts as on, so the switch sends 0. It is not simply 1 minus the old value.
    QTest::newRow("st 2 switches off") << R"({"st":2,"delay":500})" << "switch"
                                       << R"({"id":10,"com":2,"st":0,"delay":500,"protected":0})" << 0 << 500;
}

void TestAppliances::outletCommands()
{
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QString, sent);
    QFETCH(int, protectedAfter);
    QFETCH(int, delayAfter);
    // The first report sets up the state without sending anything, so the packet list checked
    // below holds the action's packet alone.
    auto &socket = m_f->add<Outlet>(ItemTypes::OUTLET, 10, 1);
    socket.onUpdateItem(parse(before));
    if (action == "protect")
        socket.toggleProtection();
    else if (action == "switch")
        socket.toggle();
    else
        socket.setDelay(action.mid(5).toInt());
    // One action, one packet. The com value tells the actions apart: 3 for protection, 10 for a
    // delay, 2 for switching.
    QCOMPARE(m_f->sentPackets(), std::vector<std::string>{sent.toStdString()});
    // Protection and delay are kept at once, before any report; st waits.
    QCOMPARE(socket.protectedFlag, protectedAfter);
    QCOMPARE(socket.delay, delayAfter);
    // The expected st comes from the first report. In "switch on" the packet carries st 1 while
    // the socket itself still holds 0.
    QCOMPARE(socket.st, parse(before).value("st", 0));
    QCOMPARE(stateProperty(socket, "protectedFlag").toInt(), protectedAfter);
}

void TestAppliances::outletTapOpensTheDialog()
{
    auto &socket = m_f->add<Outlet>(ItemTypes::OUTLET, 10, 1);
    // The spy counts from its creation, so it has to stand before the clicks.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    socket.onClick();
    socket.onLongClick();
    // Both ask for the state and open the dialog; neither switches.
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":10,"com":7})", R"({"id":10,"com":7})"}));
    QCOMPARE(requests.count(), 2);
    QCOMPARE(socket.st, 0);
}

void TestAppliances::outletReports()
{
    auto &socket = m_f->add<Outlet>(ItemTypes::OUTLET, 10, 1);
    // The reset is applied before the other keys of the same report, so st ends at 1 and not at 0.
    // A reset alone, as in the next report, leaves st at 0 but does not touch volt, which is still
    // 221 at the end.
    socket.onUpdateItem(parse(R"({"reset":1,"st":1,"volt":221})"));
    QCOMPARE(socket.st, 1);
    QCOMPARE(stateProperty(socket, "on").toBool(), true);
    QCOMPARE(stateProperty(socket, "volt").toInt(), 221);
    socket.onUpdateItem(parse(R"({"reset":1})"));
    QCOMPARE(socket.st, 0);
    // A malformed report changes nothing.
    socket.onUpdateItem(parse(R"({"st":1,"volt":"high"})"));
    // The st of 1 was well formed but is dropped along with the mistyped volt: a report is taken
    // whole or not at all.
    QCOMPARE(socket.st, 0);
    QCOMPARE(socket.volt, 221);
}

void TestAppliances::outletPictures_data()
{
    QTest::addColumn<QString>("entry"); // "" none
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("on");
    QTest::newRow("none") << "" << "SocketOff" << "SocketOn";
    // An appliance may use one picture for both states, as the television does; an unknown number
    // falls back to the plain socket pictures.
    QTest::newRow("television") << "7" << "TV" << "TV";
    QTest::newRow("faucet") << "5" << "FaucetOff" << "FaucetOn";
    QTest::newRow("no such appliance") << "12" << "SocketOff" << "SocketOn";
    QTest::newRow("another socket's entry") << "other" << "SocketOff" << "SocketOn";
}

void TestAppliances::outletPictures()
{
    QFETCH(QString, entry);
    QFETCH(QString, off);
    QFETCH(QString, on);
    auto &socket = m_f->add<Outlet>(ItemTypes::OUTLET, 10, 1);
    auto &views = m_f->building->setting.itemViews;
    // Entries are keyed by the item's id as text. Clearing the map first leaves the row's entry as
    // the only one, and "other" files it under 11 so that socket 10 must not pick it up.
    views.clear();
    if (entry == "other")
        views[QStringLiteral("11")] = 7;
    else if (!entry.isEmpty())
        views[QStringLiteral("10")] = entry.toUInt();
    // The leading :: is needed: inside this class the plain name would find the test slot
    // outletPictures and hide the free function.
    QCOMPARE(::outletPictures(views, 10), std::make_pair(off, on));
    // The entry was set after the socket was added, so these checks also show that the pictures
    // are looked up when the state is read, not fixed at creation.
    QCOMPARE(stateProperty(socket, "picture").toString(), off);
    QCOMPARE(stateProperty(socket, "pictureOn").toString(), on);
}

// ----- Shutter -----

void TestAppliances::curtainOptions_data()
{
    QTest::addColumn<QString>("options"); // "" none
    QTest::addColumn<QString>("axis");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("timer");
    QTest::addColumn<QString>("picture");
    // The step period is the travel time divided by the number of pictures: 14000 / 7 = 2000 here,
    // 12000 / 5 = 2400 in the next row.
    QTest::newRow("vertical curtain") << R"({"type":"vertical_curtain","timer":14000})" << "vertical_curtain" << 7
                                      << 2000 << 14000 << "Curtain_V_7";
    QTest::newRow("horizontal curtain") << R"({"type":"horizontal_curtain","timer":12000})" << "horizontal_curtain"
                                        << 5 << 2400 << 12000 << "Curtain_H_5";
    // Without a usable timer the travel time is 500 but the period is 1000, not 500 / 6. A text or
    // a number too large for an int counts as no timer, and an unknown type becomes a vertical
    // door.
    QTest::newRow("unknown type, no timer") << R"({"type":"sideways"})" << "vertical_door" << 6 << 1000 << 500
                                            << "Door_V_6";
    QTest::newRow("no options") << "" << "vertical_door" << 6 << 1000 << 500 << "Door_V_6";
    // A real number is a travel time too (it was read as 500 before).
    QTest::newRow("real timer") << R"({"type":"horizontal_door","timer":1500.0})" << "horizontal_door" << 6 << 250
                                << 1500 << "Door_H_6";
    QTest::newRow("timer as text") << R"({"timer":"9000"})" << "vertical_door" << 6 << 1000 << 500 << "Door_V_6";
    QTest::newRow("timer beyond an int") << R"({"timer":1e12})" << "vertical_door" << 6 << 1000 << 500
                                         << "Door_V_6";
}

void TestAppliances::curtainOptions()
{
    QFETCH(QString, options);
    QFETCH(QString, axis);
    QFETCH(int, frames);
    QFETCH(int, period);
    QFETCH(int, timer);
    QFETCH(QString, picture);
    auto &shutter = m_f->add<Curtain>(ItemTypes::Curtain, 23, 3,
                                      options.isEmpty() ? std::nullopt : std::optional<Json>(parse(options)));
    QCOMPARE(curtainAxisName(shutter.axis), axis);
    // Before any report the shutter shows its last picture, which stands for closed, so the
    // starting frame equals the frame count.
    QCOMPARE(shutter.frame, frames);
    QCOMPARE(shutter.framePeriod, period);
    QCOMPARE(shutter.timer, timer);
    QCOMPARE(stateProperty(shutter, "picture").toString(), picture);
    QCOMPARE(stateProperty(shutter, "frameCount").toInt(), frames);
}

void TestAppliances::curtainSteps()
{
    auto &shutter = m_f->add<Curtain>(ItemTypes::Curtain, 23, 3, parse(R"({"type":"vertical_curtain","timer":14000})"));
    int redraws = 0;
    QObject::connect(&shutter, &Item::stateChanged, [&redraws] { ++redraws; });
    // State 2 opens, which runs the pictures down from 7 to 1. The report itself only redraws
    // picture 7 and arms the first step.
    shutter.onUpdateItem(parse(R"({"state":2})"));
    QCOMPARE(shutter.frame, 7);
    QCOMPARE(redraws, 1);
    QStringList seen{stateProperty(shutter, "picture").toString()};
    // A step arms the next one until picture 1 is reached, so the loop ends when the sequence
    // stops arming.
    while (armedCount() > 0) {
        runArmed(2000);
        seen << stateProperty(shutter, "picture").toString();
    }
    QCOMPARE(seen, (QStringList{"Curtain_V_7", "Curtain_V_6", "Curtain_V_5", "Curtain_V_4", "Curtain_V_3",
                                "Curtain_V_2", "Curtain_V_1"}));
    // One redraw for the report and six for the steps from 7 down to 1.
    QCOMPARE(redraws, 7);
    QVERIFY(!shutter.stepping());

    // Closing runs up from the first picture.
    shutter.onUpdateItem(parse(R"({"state":1})"));
    QCOMPARE(shutter.frame, 1);
    for (int i = 2; i <= 7; ++i) {
        runArmed(2000);
        QCOMPARE(shutter.frame, i);
    }
    // Six steps lead from picture 1 to 7, and the last of them arms nothing more.
    QCOMPARE(armedCount(), 0);
}

void TestAppliances::curtainStopsAndRestarts()
{
    auto &shutter = m_f->add<Curtain>(ItemTypes::Curtain, 23, 3, parse(R"({"type":"horizontal_curtain","timer":12000})"));
    shutter.onUpdateItem(parse(R"({"state":2})"));
    runArmed(2400);
    runArmed(2400);
    // Two steps down from picture 5.
    QCOMPARE(shutter.frame, 3);
    // A stop in the middle keeps the picture reached; the pending step does nothing.
    shutter.onUpdateItem(parse(R"({"state":0})"));
    QVERIFY(!shutter.stepping());
    // The cancelled step is still in the clock. Running it shows that it leaves picture 3 alone;
    // the drop then empties the clock for the counts below.
    m_time->runWaiting();
    m_time->drop();
    QCOMPARE(shutter.frame, 3);

    // Opening again from picture 1 restarts at the last one.
    shutter.onUpdateItem(parse(R"({"state":2})"));
    m_time->drop();
    // The frame is set by hand to put the shutter at the end of its opening run, with state 2
    // still held. The repeated report then has to start over at picture 5 with a single step
    // armed.
    shutter.frame = 1;
    shutter.onUpdateItem(parse(R"({"state":2})"));
    QCOMPARE(shutter.frame, 5);
    QCOMPARE(armedCount(), 1);
    // A reported travel time is shown, but the step period stays.
    shutter.onUpdateItem(parse(R"({"timer":20000})"));
    QCOMPARE(shutter.timer, 20000);
    // Recomputed from the new travel time the period would be 20000 / 5 = 4000; it stays at the
    // 2400 worked out from the options.
    QCOMPARE(shutter.framePeriod, 2400);
    // A malformed report changes nothing and does not restart the sequence.
    m_time->drop();
    // The state of 1 is valid by itself, but the text timer spoils the whole report, so state
    // stays 2. The clock was emptied first so that a newly armed step would show.
    shutter.onUpdateItem(parse(R"({"state":1,"timer":"x"})"));
    QCOMPARE(shutter.state, 2);
    QCOMPARE(shutter.frame, 5);
    QCOMPARE(armedCount(), 0);
}

// From the moment the board reports a motion the views know the shutter
// travels and which picture comes next; its place follows the pictures.
void TestAppliances::curtainShowsItsTravel()
{
    auto &shutter = m_f->add<Curtain>(ItemTypes::Curtain, 23, 3, parse(R"({"type":"vertical_curtain","timer":14000})"));
    // Reads the four values together: moving, frame, nextFrame, openPercent. At rest nextFrame
    // equals frame.
    auto travel = [&] {
        return QVariantList{stateProperty(shutter, "moving"), stateProperty(shutter, "frame"),
                            stateProperty(shutter, "nextFrame"), stateProperty(shutter, "openPercent")};
    };
    QCOMPARE(travel(), (QVariantList{false, 7, 7, 0}));
    QCOMPARE(stateProperty(shutter, "stepMs").toInt(), 2000);
    QVariantList redrawn; // what each redraw saw
    // Wrapping the list in a QVariant adds it as one entry; without that, << would append its four
    // values one by one.
    QObject::connect(&shutter, &Item::stateChanged, [&] { redrawn << QVariant(travel()); });
    shutter.onUpdateItem(parse(R"({"state":2})"));
    QCOMPARE(travel(), (QVariantList{true, 7, 6, 0}));
    runArmed(2000);
    runArmed(2000);
    runArmed(2000);
    // The open percentage is the share of the six gaps between seven pictures already passed, cut
    // to a whole number: picture 6 gives 1/6 or 16, picture 5 gives 33, picture 4 gives 50,
    // picture 1 gives 100.
    QCOMPARE(travel(), (QVariantList{true, 4, 3, 50}));
    // Every step's redraw already sees the next step.
    QCOMPARE(redrawn, (QVariantList{QVariantList{true, 7, 6, 0}, QVariantList{true, 6, 5, 16},
                                    QVariantList{true, 5, 4, 33}, QVariantList{true, 4, 3, 50}}));
    // Stopped: it rests where it is.
    shutter.onUpdateItem(parse(R"({"state":0})"));
    QCOMPARE(travel(), (QVariantList{false, 4, 4, 50}));
    // The stopped step has to go before the closing run, because runArmed accepts exactly one
    // waiting step.
    m_time->drop(); // the cancelled step
    // Closing steps up; at the end of its sequence it no longer travels.
    shutter.onUpdateItem(parse(R"({"state":1})"));
    // A new motion starts at the first picture of its own direction, not where the shutter rested:
    // from picture 4 it jumps to 1, so openPercent goes from 50 to 100 before it falls.
    QCOMPARE(travel(), (QVariantList{true, 1, 2, 100}));
    while (armedCount() > 0)
        runArmed(2000);
    QCOMPARE(travel(), (QVariantList{false, 7, 7, 0}));
}

void TestAppliances::curtainCommands()
{
    auto &shutter = m_f->add<Curtain>(ItemTypes::Curtain, 23, 3,
                                      parse(R"({"type":"vertical_door","open":3,"timer":9000})"));
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    shutter.onClick();
    shutter.onLongClick();
    // The two gestures together give one dialog and, in the list below, one state request (com 7),
    // so only one of them acts.
    QCOMPARE(requests.count(), 1);
    shutter.sendOnOffCommand(2);
    shutter.sendOnOffCommand(3);
    shutter.sendOnOffCommand(1);
    shutter.setTimer(12000);
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":23,"com":7})", R"({"id":23,"com":2,"state":2})",
                                                          R"({"id":23,"com":2,"state":3})", R"({"id":23,"com":2,"state":1})",
                                                          R"({"id":23,"com":1,"timer":12000})"}));
    // Sending changes nothing.
    QCOMPARE(shutter.state, 0);
    // The 12000 just sent is not kept: the field and the generated options still hold 9000. The
    // type passed in does not appear in those options.
    QCOMPARE(shutter.timer, 9000);
    QCOMPARE(json::dump(*shutter.generateOptions()), std::string(R"({"open":3,"timer":9000})"));
}

// ----- Door and lock -----

void TestAppliances::doorReportsAndCommands()
{
    auto &door = m_f->add<Door>(ItemTypes::Door, 21, 4, parse(R"({"open":5,"stop":6,"timer":15000})"));
    QCOMPARE(stateProperty(door, "open").toBool(), false);
    // For a door 2 is open, and a reset goes to 1, where the socket's reset goes to 0.
    door.onUpdateItem(parse(R"({"st":2})"));
    QCOMPARE(stateProperty(door, "open").toBool(), true);
    door.onUpdateItem(parse(R"({"reset":true})"));
    QCOMPARE(door.st, 1);
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    door.onClick();
    door.onLongClick();
    QCOMPARE(requests.count(), 1);
    door.sendOnOffCommand(2);
    door.sendOnOffCommand(1);
    door.sendOnOffCommand(3);
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":21,"com":7})", R"({"id":21,"com":2,"state":2})",
                                                          R"({"id":21,"com":2,"state":1})", R"({"id":21,"com":2,"state":3})"}));
    // The close value of 4 was not among the options passed in; it matches the last number given
    // to add before them.
    QCOMPARE(json::dump(*door.generateOptions()), std::string(R"({"open":5,"stop":6,"close":4,"timer":15000})"));
}

void TestAppliances::lockOpenDisplay()
{
    auto &lock = m_f->add<DoorLock>(ItemTypes::DoorLock, 5, 2);
    int redraws = 0;
    QObject::connect(&lock, &Item::stateChanged, [&redraws] { ++redraws; });
    lock.onUpdateItem(parse(R"({"st":1})"));
    QCOMPARE(stateProperty(lock, "open").toBool(), true);
    lock.onUpdateItem(parse(R"({"st":1})")); // two seconds later, say
    // A second report does not replace the close already waiting; both stay armed, and the earlier
    // one shuts the picture without regard to the later report.
    QCOMPARE(armedCount(), 2);
    QCOMPARE(m_time->delays().front(), DoorLock::openDisplayMs);
    // The first close to fall due closes the picture.
    QVERIFY(m_time->runNext());
    QCOMPARE(lock.st, 0);
    // Two reports and one close make three redraws; the second report redraws even though the lock
    // was already shown open.
    QCOMPARE(redraws, 3);

    // A text "st" is no report; 2 stays open with no close armed.
    m_time->drop();
    lock.onUpdateItem(parse(R"({"st":"1"})"));
    QCOMPARE(redraws, 3);
    // Only st 1 arms a close. After st 2 the lock stays open until a report says otherwise, here
    // the st 0 below.
    lock.onUpdateItem(parse(R"({"st":2})"));
    QCOMPARE(stateProperty(lock, "open").toBool(), true);
    QCOMPARE(armedCount(), 0);
    lock.onUpdateItem(parse(R"({"st":0})"));
    QCOMPARE(lock.st, 0);
}

void TestAppliances::lockSendsOnePulse()
{
    auto &lock = m_f->add<DoorLock>(ItemTypes::DoorLock, 5, 2);
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    lock.onClick();
    // Opening the dialog asks nothing of the board.
    QVERIFY(m_f->sent().empty());
    QCOMPARE(requests.count(), 1);
    // One packet carries the whole pulse: status 1, the status to follow (0) and the time of 500.
    // No second packet is sent to end it.
    lock.sendOnOffCommand();
    QCOMPARE(m_f->sentPackets(),
             std::vector<std::string>{R"({"id":5,"com":11,"status":1,"nextStatus":0,"timer":500})"});
}

// ----- Fan coils and air conditioners -----

void TestAppliances::fanCoilBand_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // The value is rounded to a whole degree, halves up, and held at 32 at most; the band is one
    // degree either side. So 21.6 gives 22 and 21..23, 21.4 gives 21 and 20..22, and 40 gives 32
    // and 31..33. The band may thus reach one degree past the slider's ends.
    QTest::newRow("21.6") << 21.6 << 21 << 23;
    QTest::newRow("half goes up") << 21.5 << 21 << 23;
    QTest::newRow("21.4") << 21.4 << 20 << 22;
    QTest::newRow("bottom") << 16.0 << 15 << 17;
    QTest::newRow("top") << 32.0 << 31 << 33;
    QTest::newRow("beyond the slider") << 40.0 << 31 << 33;
}

void TestAppliances::fanCoilBand()
{
    QFETCH(double, value);
    QFETCH(int, low);
    QFETCH(int, high);
    QCOMPARE(fanCoilRules::bandAt(value), std::make_pair(low, high));
}

void TestAppliances::fanCoilSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("maxSpeed");
    QTest::addColumn<double>("released");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("sent");
    // The top is maxSpeed but never below 0. The position is the reported speed held within
    // 0..top, and the released value is rounded first, then held the same way: 2.5 gives 3, while
    // 0.7 with no steps rounds to 1 and ends at 0.
    QTest::newRow("within") << 2 << 3 << 2.4 << 2 << 3 << 2;
    QTest::newRow("reported beyond the top") << 5 << 3 << 2.5 << 3 << 3 << 3;
    QTest::newRow("no steps") << 0 << 0 << 0.7 << 0 << 0 << 0;
    QTest::newRow("negative steps") << 4 << -2 << 1.0 << 0 << 0 << 0;
    QTest::newRow("negative speed") << -1 << 10 << -0.6 << 0 << 10 << 0;
}

void TestAppliances::fanCoilSpeed()
{
    QFETCH(int, speed);
    QFETCH(int, maxSpeed);
    QFETCH(double, released);
    QFETCH(int, position);
    QFETCH(int, top);
    QFETCH(int, sent);
    QCOMPARE(fanCoilRules::speedPosition(speed, maxSpeed), position);
    QCOMPARE(fanCoilRules::speedTop(maxSpeed), top);
    QCOMPARE(fanCoilRules::speedAt(released, maxSpeed), sent);
}

void TestAppliances::fanCoilCommands()
{
    auto &unit = m_f->add<FanCoil>(ItemTypes::FanCoil, 37, 6);
    // The report leaves out minTemp and maxTemp, so the unit keeps its starting band of 23..27,
    // which shows up in the later packets.
    unit.onUpdateItem(parse(R"({"st":1,"mode":1,"speed":4,"auto":0})"));
    const auto [low, high] = fanCoilRules::bandAt(21.6);
    // Fields named here replace the unit's own values in this packet only; the rest are filled
    // from its state. The click that follows sends 23..27 again, not 21..23.
    unit.sendUpdateCommand({.minTemp = low, .maxTemp = high});
    unit.onClick();
    unit.onUpdateItem(parse(R"({"st":0})"));
    // A click sends the opposite of the last reported st, so the report of st 0 in between is what
    // makes this second click send 1.
    unit.onClick();
    unit.sendUpdateCommand({.autoSpeed = 1});
    QCOMPARE(m_f->sentPackets(),
             (std::vector<std::string>{
                 R"({"id":37,"com":1,"st":1,"mode":1,"speed":4,"minTemp":21,"maxTemp":23,"auto":0})",
                 R"({"id":37,"com":2,"st":0,"mode":1,"speed":4,"minTemp":23,"maxTemp":27,"auto":0})",
                 R"({"id":37,"com":2,"st":1,"mode":1,"speed":4,"minTemp":23,"maxTemp":27,"auto":0})",
                 R"({"id":37,"com":1,"st":0,"mode":1,"speed":4,"minTemp":23,"maxTemp":27,"auto":1})"}));
    // Nothing changes until the board reports.
    QCOMPARE(unit.minTemp, 23);
    QCOMPARE(unit.autoSpeed, 0);
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    m_f->clearSent();
    unit.onLongClick();
    QCOMPARE(m_f->sentPackets(), std::vector<std::string>{R"({"id":37,"com":7})"});
    QCOMPARE(requests.count(), 1);
}

void TestAppliances::fanCoilReports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("temp");
    QTest::addColumn<int>("middle");
    // The room temperature is held within 16..32, so 40 shows as 32 and 10 as 16. A report without
    // temp leaves the starting 25.
    QTest::newRow("hot") << R"({"temp":40})" << 32 << 25;
    QTest::newRow("cold") << R"({"temp":10})" << 16 << 25;
    QTest::newRow("room") << R"({"temp":24})" << 24 << 25;
    QTest::newRow("edge 16") << R"({"temp":16})" << 16 << 25;
    QTest::newRow("edge 32") << R"({"temp":32})" << 32 << 25;
    // A band of zeros gives a middle of 24 rather than its mean of 0. In the next row 23 and 28
    // average 25.5, which is cut to 25.
    QTest::newRow("band of zeros") << R"({"minTemp":0,"maxTemp":0})" << 25 << 24;
    QTest::newRow("23 to 28") << R"({"minTemp":23,"maxTemp":28})" << 25 << 25;
    QTest::newRow("no temp keeps the last") << R"({"st":1})" << 25 << 25;
    // The valid minTemp of 20 is dropped together with the text temp, as the unchanged middle of
    // 25 shows.
    QTest::newRow("temp not a number") << R"({"minTemp":20,"temp":"hot"})" << 25 << 25;
}

void TestAppliances::fanCoilReports()
{
    QFETCH(QString, report);
    QFETCH(int, temp);
    QFETCH(int, middle);
    auto &unit = m_f->add<ThermostaticController>(ItemTypes::ThermostaticController, 38, 7);
    unit.onUpdateItem(parse(report));
    QCOMPARE(unit.temp, temp);
    QCOMPARE(stateProperty(unit, "middle").toInt(), middle);
    QCOMPARE(stateProperty(unit, "temp").toInt(), temp);
}

// ----- Transfer switch -----

void TestAppliances::atsCommands()
{
    auto &ats = m_f->add<ATS>(ItemTypes::ATS, 40, 8);
    // Sent before any report, so the packet is filled with the starting values 600000 and 10.
    // After the report the same call carries 300000 and 4.
    ats.sendATSCommand(1);
    ats.onUpdateItem(parse(R"({"standbyTimeout":300000,"startCount":4})"));
    ats.sendATSCommand(1);
    // An argument left out is filled from the last reported state. The startCount of 3 holds for
    // this packet alone: the next one carries 4 again.
    ats.sendATSCommand(std::nullopt, std::nullopt, 3);
    ats.sendATSCommand(std::nullopt, 120000);
    QCOMPARE(m_f->sentPackets(),
             (std::vector<std::string>{R"({"id":40,"com":2,"st":1,"standbyTimeout":600000,"startCount":10})",
                                       R"({"id":40,"com":2,"st":1,"standbyTimeout":300000,"startCount":4})",
                                       R"({"id":40,"com":2,"st":0,"standbyTimeout":300000,"startCount":3})",
                                       R"({"id":40,"com":2,"st":0,"standbyTimeout":120000,"startCount":4})"}));
    // Nothing changes until the board reports.
    QCOMPARE(ats.startCount, 4);
    QCOMPARE(ats.st, 0);
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    m_f->clearSent();
    ats.onClick();
    ats.onLongClick();
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":40,"com":7})", R"({"id":40,"com":7})"}));
    QCOMPARE(requests.count(), 2);
}

void TestAppliances::atsReports()
{
    auto &ats = m_f->add<ATS>(ItemTypes::ATS, 40, 8);
    QCOMPARE(stateProperty(ats, "startCount").toInt(), 10);
    QCOMPARE(stateProperty(ats, "standbyTimeout").toInt(), 600000);
    ats.onUpdateItem(parse(R"({"st":2})"));
    // The mere presence of the reset key clears st, even with the value 0. When st comes in the
    // same report, as below, it is applied after the reset.
    ats.onUpdateItem(parse(R"({"reset":0})"));
    QCOMPARE(ats.st, 0);
    ats.onUpdateItem(parse(R"({"reset":1,"st":1})"));
    QCOMPARE(stateProperty(ats, "st").toInt(), 1);
}

// The guiless main runs the tests under a QCoreApplication, with no display needed. The moc
// include after it is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppliances)
#include "tst_appliances.moc"
