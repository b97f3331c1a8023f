// The claim of the view opened last: the newest claim still held takes the
// replies, a release or the view's destruction hands them back to the claim
// below, and a listener runs only while its view holds the claim.

#include "services/managers/reply_claim.h"

#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Sends the replies in the tests.
class Replies : public QObject
{
    Q_OBJECT
signals:
    void reply(int value, const QString &text);
};

} // namespace

class TestReplyClaim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void holder_data();
    void holder();
    void listenerRunsOnlyForTheHolder();
    void claimGoneBeforeTheView();
};

void TestReplyClaim::holder_data()
{
    QTest::addColumn<QString>("steps");  // "+A" claims, "-A" releases, "xA" destroys view A
    QTest::addColumn<QString>("holder"); // afterwards; "" for none
    QTest::addColumn<int>("changes");    // holderChanged signals
    QTest::newRow("nobody") << "" << "" << 0;
    QTest::newRow("one") << "+A" << "A" << 1;
    QTest::newRow("newest wins") << "+A +B" << "B" << 2;
    QTest::newRow("newest released") << "+A +B -B" << "A" << 3;
    QTest::newRow("older released") << "+A +B -A" << "B" << 2;
    QTest::newRow("newest destroyed") << "+A +B xB" << "A" << 3;
    QTest::newRow("older destroyed") << "+A +B xA -B" << "" << 3;
    QTest::newRow("claim again moves to the top") << "+A +B +A" << "A" << 3;
    QTest::newRow("claim again while on top") << "+A +A" << "A" << 1;
    QTest::newRow("release of a stranger") << "+A -B" << "A" << 1;
    QTest::newRow("all gone") << "+A +B +C xC -A xB" << "" << 5;
}

void TestReplyClaim::holder()
{
    QFETCH(QString, steps);
    QFETCH(QString, holder);
    QFETCH(int, changes);
    ReplyClaim claim;
    QSignalSpy spy(&claim, &ReplyClaim::holderChanged);
    std::map<QChar, std::unique_ptr<QObject>> views;
    for (const QChar name : QStringLiteral("ABC")) {
        views[name] = std::make_unique<QObject>();
        views[name]->setObjectName(name);
    }
    claim.claim(nullptr);
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        QObject *view = views[step[1]].get();
        if (step[0] == '+')
            claim.claim(view);
        else if (step[0] == '-')
            claim.release(view);
        else
            views[step[1]].reset();
    }
    QCOMPARE(claim.holder() ? claim.holder()->objectName() : QString(), holder);
    QCOMPARE(claim.isHeld(), !holder.isEmpty());
    QCOMPARE(spy.size(), changes);
    for (const auto &[name, view] : views)
        if (view)
            QCOMPARE(claim.isHeldBy(view.get()), name == (holder.isEmpty() ? QChar() : holder[0]));
    QVERIFY(!claim.isHeldBy(nullptr));
}

void TestReplyClaim::listenerRunsOnlyForTheHolder()
{
    Replies replies;
    ReplyClaim claim;
    QStringList heard;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    claim.listen(&replies, &Replies::reply, first.get(),
                 [&](int v, const QString &t) { heard << QStringLiteral("first %1 %2").arg(v).arg(t); });
    emit replies.reply(1, QStringLiteral("a"));
    claim.listen(&replies, &Replies::reply, second.get(),
                 [&](int v, const QString &) { heard << QStringLiteral("second %1").arg(v); });
    emit replies.reply(2, QStringLiteral("b"));
    second.reset();
    emit replies.reply(3, QStringLiteral("c"));
    claim.release(first.get());
    emit replies.reply(4, QStringLiteral("d"));
    // A view that claims again hears again through the listener it has.
    claim.claim(first.get());
    emit replies.reply(5, QStringLiteral("e"));
    first.reset();
    emit replies.reply(6, QStringLiteral("f"));
    QCOMPARE(heard, (QStringList{"first 1 a", "second 2", "first 3 c", "first 5 e"}));
    QVERIFY(!claim.isHeld());
}

void TestReplyClaim::claimGoneBeforeTheView()
{
    Replies replies;
    QObject view;
    int heard = 0;
    {
        ReplyClaim claim;
        claim.listen(&replies, &Replies::reply, &view, [&](int, const QString &) { ++heard; });
        emit replies.reply(1, {});
    }
    // The listener stays with the view but has no claim to hold any more.
    emit replies.reply(2, {});
    QCOMPARE(heard, 1);
}

QTEST_GUILESS_MAIN(TestReplyClaim)
#include "tst_reply_claim.moc"
