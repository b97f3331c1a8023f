// Every route of the root view in English, with the demo account signed in:
// no visible text is Persian but the texts the client keeps in Persian in
// every language (the phone sign-in, the schedules' prayer times, ...: the
// table's own rows that answer in Persian in English) and the account's own
// names. A page or dialog that forgot its language shows here.

#include "classes/navigator.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/communications/communication_manager.h"
#include "models/user.h"
#include "toolkit/view_parts.h"
#include "toolkit/loc.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/idle_sign_in.h"
#include "support/persian_texts.h"
#include "support/render_check.h"
#include "support/test_session.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

class TestEnglishWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { currentSession().setSignInSteps(std::make_unique<IdleSignIn>()); }

    void everyRouteInEnglish_data()
    {
        QTest::addColumn<QString>("route");
        for (const QString &route : routes::all())
            QTest::newRow(qPrintable(route)) << route;
    }
    void everyRouteInEnglish()
    {
        QFETCH(QString, route);
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<Json> account = json::parse(file.readAll().toStdString());
        QVERIFY(account);
        Session &session = currentSession();
        session.navigator().resetForTesting();
        // Nothing leaves for a board.
        session.links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
        session.auth().setUser(User::fromJson(*account));
        session.auth().selectedBuildingId = 1;

        QVERIFY(!persiantexts::kept().isEmpty());
        {
            RenderCheck rc;
            QVERIFY2(rc.render("views/Main.qml", {1280, 800}, "en", true), qPrintable(rc.error()));
            QVERIFY(session.navigator().replaceAll(route));
            QVERIFY2(rc.settle(), qPrintable(rc.error()));
            const QStringList problems = persiantexts::strayPersian(rc.window()->contentItem());
            for (const QString &p : problems)
                qWarning().noquote() << route << p;
            QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 Persian texts, listed above").arg(problems.size())));
        }
        session.links().setSink({});
        session.auth().reset();
    }
};

QTEST_MAIN(TestEnglishWalk)
#include "tst_english_walk.moc"
