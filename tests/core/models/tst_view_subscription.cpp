// A view follows an item's redraws exactly as long as it holds its handle:
// dropping the handle unsubscribes, also from inside a redraw pass and after
// the item is gone, and a redraw pass stays sound while views come and go.

#include "models/item.h"
#include "models/view_subscription.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

class TestViewSubscription : public QObject
{
    Q_OBJECT

private slots:
    void droppedHandleUnsubscribes();
    void movedHandleKeepsTheSubscription();
    void dropOtherDuringAPass();
    void dropItselfDuringAPass();
    void dropAfterTheItemIsGone();
    void itemGoneDuringAPass();
    void failedViewIsInactive();
    void emptyCallbackSubscribesNothing();
};

void TestViewSubscription::droppedHandleUnsubscribes()
{
    Item item;
    int calls = 0;
    {
        const ViewSubscription view = item.subscribeViews([&] { ++calls; });
        QVERIFY(view.active());
        QCOMPARE(item.viewCallbackCount(), std::size_t(1));
        item.updateViews();
        QCOMPARE(calls, 1);
    }
    QCOMPARE(item.viewCallbackCount(), std::size_t(0));
    item.updateViews();
    QCOMPARE(calls, 1);

    ViewSubscription view = item.subscribeViews([&] { ++calls; });
    view.reset();
    QVERIFY(!view.active());
    view.reset(); // twice is harmless
    item.updateViews();
    QCOMPARE(calls, 1);
}

void TestViewSubscription::movedHandleKeepsTheSubscription()
{
    Item item;
    int a = 0, b = 0;
    ViewSubscription first = item.subscribeViews([&] { ++a; });
    ViewSubscription moved = std::move(first);
    QVERIFY(!first.active());
    QVERIFY(moved.active());
    first.reset(); // an emptied handle unsubscribes nothing
    item.updateViews();
    QCOMPARE(a, 1);
    // Assigning over a live handle drops what it held.
    moved = item.subscribeViews([&] { ++b; });
    QCOMPARE(item.viewCallbackCount(), std::size_t(1));
    item.updateViews();
    QCOMPARE(a, 1);
    QCOMPARE(b, 1);
}

void TestViewSubscription::dropOtherDuringAPass()
{
    // A redraw closes a later view (a dialog closed from a tile's redraw):
    // the closed view is not called any more, not even in this pass.
    Item item;
    std::vector<int> calls;
    std::optional<ViewSubscription> third;
    const ViewSubscription first = item.subscribeViews([&] {
        calls.push_back(1);
        third.reset();
    });
    const ViewSubscription second = item.subscribeViews([&] { calls.push_back(2); });
    third.emplace(item.subscribeViews([&] { calls.push_back(3); }));
    item.updateViews();
    QCOMPARE(calls, (std::vector<int>{1, 2}));
    QCOMPARE(item.viewCallbackCount(), std::size_t(2));
}

void TestViewSubscription::dropItselfDuringAPass()
{
    // A view that closes itself while it redraws: its callback finishes
    // (it was kept alive for the call) and the views after it still redraw.
    Item item;
    int self = 0, later = 0;
    std::optional<ViewSubscription> closing;
    closing.emplace(item.subscribeViews([&] {
        closing.reset();
        ++self; // still runs: the callback outlives its handle for this call
    }));
    const ViewSubscription after = item.subscribeViews([&] { ++later; });
    item.updateViews();
    item.updateViews();
    QCOMPARE(self, 1);
    QCOMPARE(later, 2);
}

void TestViewSubscription::dropAfterTheItemIsGone()
{
    // The account is synchronised anew while a dialog is open: the item goes
    // first, the dialog's handle later.
    auto item = std::make_shared<Item>();
    int calls = 0;
    ViewSubscription view = item->subscribeViews([&] { ++calls; });
    QVERIFY(view.active());
    item.reset();
    QVERIFY(!view.active());
    view.reset(); // nothing to unsubscribe from, nothing touched
    QVERIFY(!view.active());
    QCOMPARE(calls, 0);
}

void TestViewSubscription::itemGoneDuringAPass()
{
    // A redraw that drops the last owner of the item (a new account replaces
    // the old): the pass ends soundly and the handles stay harmless.
    auto item = std::make_shared<Item>();
    Item *raw = item.get();
    int later = 0;
    const ViewSubscription first = item->subscribeViews([&] { item.reset(); });
    const ViewSubscription second = item->subscribeViews([&] { ++later; });
    raw->updateViews();
    QVERIFY(!item);
    QCOMPARE(later, 1);
    QVERIFY(!first.active());
    QVERIFY(!second.active());
}

void TestViewSubscription::failedViewIsInactive()
{
    Item item;
    item.id = 9;
    int later = 0;
    const ViewSubscription failing = item.subscribeViews([] { throw std::runtime_error("broken view"); });
    const ViewSubscription other = item.subscribeViews([&] { ++later; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("item 9 view failed and is dropped: broken view"));
    item.updateViews();
    QVERIFY(!failing.active());
    QVERIFY(other.active());
    QCOMPARE(later, 1);
}

void TestViewSubscription::emptyCallbackSubscribesNothing()
{
    Item item;
    const ViewSubscription view = item.subscribeViews({});
    QVERIFY(!view.active());
    QCOMPARE(item.viewCallbackCount(), std::size_t(0));
    item.updateViews();
}

QTEST_GUILESS_MAIN(TestViewSubscription)
#include "tst_view_subscription.moc"
