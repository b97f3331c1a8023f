// Every route of the root view in English, with the demo account signed in:
// no visible text is Persian but the texts the client keeps in Persian in
// every language (the phone sign-in, the schedules' prayer times, ...: the
// table's own rows that answer in Persian in English) and the account's own
// names. A page or dialog that forgot its language shows here.

#include "classes/app_localizations.h"
#include "classes/navigator.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/communications/communication_manager.h"
#include "models/user.h"
#include "qml/view_parts.h"
#include "qml/loc.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/idle_sign_in.h"
#include "support/render_check.h"
#include "support/test_session.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QRegularExpression &persianLetter()
{
    static const QRegularExpression re(QStringLiteral("[\\x{0600}-\\x{06FF}\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]"));
    return re;
}

// The Persian texts English keeps: what the table answers in Persian when
// asked for English.
QStringList keptPersian()
{
    QStringList kept;
    for (const QString &key : AppLocalizations::keys()) {
        const QString en = AppLocalizations::text(key.toLatin1().constData(), Language::en);
        if (en.contains(persianLetter()))
            for (const QString &part : en.split(QRegularExpression(QStringLiteral("%\\d+"))))
                if (part.trimmed().contains(persianLetter()))
                    kept << part.trimmed();
    }
    // The longest first: a short kept text may lie inside a longer one.
    std::sort(kept.begin(), kept.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return kept;
}

// The visible texts under an item, where they are.
void visibleTexts(QQuickItem *item, QList<std::pair<QString, QQuickItem *>> &out)
{
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    const QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        out.append({text.toString(), item});
    const QVariant placeholder = item->property("placeholderText");
    if (placeholder.typeId() == QMetaType::QString && !placeholder.toString().isEmpty())
        out.append({placeholder.toString(), item});
    for (QQuickItem *child : item->childItems())
        visibleTexts(child, out);
}

QString pathOf(QQuickItem *item)
{
    QStringList names;
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    return names.join(QLatin1Char('/'));
}

} // namespace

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

        const QStringList kept = keptPersian();
        QVERIFY(!kept.isEmpty());
        {
            RenderCheck rc;
            QVERIFY2(rc.render("views/Main.qml", {1280, 800}, "en", true), qPrintable(rc.error()));
            QVERIFY(session.navigator().replaceAll(route));
            QVERIFY2(rc.settle(), qPrintable(rc.error()));
            QList<std::pair<QString, QQuickItem *>> texts;
            visibleTexts(rc.window()->contentItem(), texts);
            QStringList problems;
            for (const auto &[text, item] : texts) {
                if (!text.contains(persianLetter()))
                    continue;
                QString rest = text;
                for (const QString &k : kept)
                    rest.remove(k);
                if (rest.contains(persianLetter()))
                    problems << QStringLiteral("%1: \"%2\"").arg(pathOf(item), text);
            }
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
