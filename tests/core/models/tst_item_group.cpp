// An item group asks for the dialog of its first member's kind (not of its
// master's): the dimmer's, the colour light's, or else the switched light's,
// and asks nothing when its rows are broken.

#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/items/item_dialog_request.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include "support/test_session.h"

// Lets a QVariant hold the kind, which a test data column of this type needs. It has to stand at
// global scope and before the first addColumn or QFETCH with ItemTypes.
Q_DECLARE_METATYPE(ItemTypes)

class TestItemGroup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogOfTheFirstMember_data();
    void dialogOfTheFirstMember();
    void brokenGroupAsksNothing_data();
    void brokenGroupAsksNothing();
    void requestsReachTheirOwnSession();

private:
    // Optional, so that each run gets a fixture of its own: init fills it and cleanup empties it,
    // and groups or telegrams of one data row cannot reach the next.
    std::optional<KindFixture> m_f;
};

void TestItemGroup::init()
{
    m_f.emplace(7);
    // The ids 11 to 15 are the ones the tables below use as members and masters: 11 and 15 are
    // switched lights, 12 a dimmer, 13 a colour light and 14 a fan. Id 99 is left free on purpose
    // for a missing member.
    m_f->addItem(ItemTypes::SW_LIGHT, 11, 1, std::nullopt, QStringLiteral("Lamp"));
    m_f->addItem(ItemTypes::DIM_LIGHT, 12, 2);
    m_f->addItem(ItemTypes::RGB_LIGHT, 13, 3);
    m_f->addItem(ItemTypes::Fan, 14, 4);
    m_f->addItem(ItemTypes::SW_LIGHT, 15, 5);
}

void TestItemGroup::cleanup() { m_f.reset(); }

void TestItemGroup::dialogOfTheFirstMember_data()
{
    QTest::addColumn<std::vector<int>>("members");
    QTest::addColumn<int>("master");
    QTest::addColumn<ItemTypes>("dialog");
    QTest::newRow("switched lights") << std::vector<int>{11, 15} << 15 << ItemTypes::SW_LIGHT;
    QTest::newRow("dimmer first") << std::vector<int>{12, 11} << 11 << ItemTypes::DIM_LIGHT;
    QTest::newRow("colour light first, switched master") << std::vector<int>{13, 11} << 11 << ItemTypes::RGB_LIGHT;
    // The reverse of the row above: the colour light is the master and second in the list, yet the
    // switched light in front decides.
    QTest::newRow("colour light behind a switched light") << std::vector<int>{11, 13} << 13 << ItemTypes::SW_LIGHT;
    // A fan has no group dialog of its own, so the switch's is used. The dimmer behind it does not
    // count, although it is the master too.
    QTest::newRow("any other kind first") << std::vector<int>{14, 12} << 12 << ItemTypes::SW_LIGHT;
    QTest::newRow("one member") << std::vector<int>{12} << 12 << ItemTypes::DIM_LIGHT;
}

void TestItemGroup::dialogOfTheFirstMember()
{
    QFETCH(std::vector<int>, members);
    QFETCH(int, master);
    QFETCH(ItemTypes, dialog);
    const std::shared_ptr<ItemGroup> group = m_f->addGroup(40, QStringLiteral("Hall"), master, members);
    // The spies record only what is emitted after they are made, so they come before the call.
    QSignalSpy groups(&DialogRequests::of(m_f->session()), &DialogRequests::groupDialogRequested);
    QSignalSpy items(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    QVERIFY(group->showGroupDialog());
    QCOMPARE(groups.count(), 1);
    // The signal carries the building's id, the group's id and the index of the dialog's kind, in
    // that order.
    QCOMPARE(groups.at(0).at(0).toInt(), 7);
    QCOMPARE(groups.at(0).at(1).toInt(), 40);
    QCOMPARE(groups.at(0).at(2).toInt(), itemTypesIndex(dialog));
    // The group must not also ask for a member's own dialog, or two would open at once.
    QCOMPARE(items.count(), 0);
    // Opening a group's dialog asks the boards nothing.
    QVERIFY(m_f->sent().empty());
}

void TestItemGroup::brokenGroupAsksNothing_data()
{
    QTest::addColumn<std::vector<int>>("members");
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("printed");
    QTest::newRow("no member") << std::vector<int>{} << 11 << "has no member";
    // One missing member is enough to refuse, even though the first member exists and would settle
    // the kind.
    QTest::newRow("member gone") << std::vector<int>{11, 99} << 11 << "member item 99";
    // Item 12 exists in the building, so the refusal comes from its not being in the member list.
    QTest::newRow("master not a member") << std::vector<int>{11, 15} << 12 << "master item 12";
}

void TestItemGroup::brokenGroupAsksNothing()
{
    QFETCH(std::vector<int>, members);
    QFETCH(int, master);
    QFETCH(QString, printed);
    const std::shared_ptr<ItemGroup> group = m_f->addGroup(41, QStringLiteral("Broken"), master, members);
    QSignalSpy groups(&DialogRequests::of(m_f->session()), &DialogRequests::groupDialogRequested);
    // Each row's text goes into the pattern, so the test also checks that the warning names the
    // right cause. The call returns false and emits nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("group dialog not opened: .*" + printed));
    QVERIFY(!group->showGroupDialog());
    QCOMPARE(groups.count(), 0);
}

void TestItemGroup::requestsReachTheirOwnSession()
{
    // A session made later (another account's) is the newest; the fixture's
    // items and groups still ask the session of their own account.
    const std::shared_ptr<ItemGroup> group = m_f->addGroup(42, QStringLiteral("Hall"), 11, {11, 15});
    // Becomes the current session as soon as it is made. Being local, it is gone before cleanup
    // destroys the fixture and its older session.
    TestSession newer;
    QVERIFY(&currentSession() == &newer);
    QSignalSpy ownItems(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    QSignalSpy ownGroups(&DialogRequests::of(m_f->session()), &DialogRequests::groupDialogRequested);
    // These two spies watch the newer session. Code that asked currentSession() for its target
    // would be counted here and missing from the two above.
    QSignalSpy otherItems(&DialogRequests::of(newer), &DialogRequests::dialogRequested);
    QSignalSpy otherGroups(&DialogRequests::of(newer), &DialogRequests::groupDialogRequested);

    ItemDialogRequest::open(*m_f->building->findItem(12));
    QVERIFY(group->showGroupDialog());

    QCOMPARE(ownItems.count(), 1);
    QCOMPARE(ownItems.at(0).at(0).toInt(), 7);
    QCOMPARE(ownItems.at(0).at(1).toInt(), 12);
    // An item's dialog request has a third argument, a map, which stays empty when open is given
    // just the item.
    QVERIFY(ownItems.at(0).at(2).toMap().isEmpty());
    QCOMPARE(ownGroups.count(), 1);
    QCOMPARE(ownGroups.at(0).at(1).toInt(), 42);
    QCOMPARE(otherItems.count(), 0);
    QCOMPARE(otherGroups.count(), 0);
}

// No display is needed here either: the requests are only signals counted by the spies, and no
// dialog is really opened.
QTEST_GUILESS_MAIN(TestItemGroup)
#include "tst_item_group.moc"
