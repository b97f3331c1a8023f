// The messages, inbox, help, application settings and log dialogs drawn
// offscreen in Persian, Arabic and English, dark and light: every header and
// row follows the reading direction (mirrored in Persian and Arabic), and the
// pictures are kept for a look. A message picture on a server that does not
// answer shows its empty frame.

#include "constants/app_config.h"
#include "logger/logger_controller.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "toolkit/dialog_host.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/render_check.h"
#include "widgets/message_dialog_state.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include "support/test_session.h"

namespace {

// The directory macro has to be a string literal, because it is joined to the path at compile
// time. The scene is therefore read from the source tree, not from a resource.
QString scene()
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/messages/RenderMessagesDialog.qml"))
        .toString();
}

// Looks the item up afresh on each call and gives null when it is not there. The tests use that
// null both to wait for an item and to prove that one is absent.
QQuickItem *inDialog(const QString &name) { return RenderCheck::inNewestDialog(name, true); }

// Scene coordinates make items under different parents comparable.
double centerX(const QQuickItem *item) { return RenderCheck::sceneCenter(item).x(); }

ServerMessage message(int id, const QString &text, bool once, ServerMessageType type, const QString &image)
{
    ServerMessage m;
    m.id = id;
    m.text = text;
    m.onceShow = once;
    m.messageType = type;
    m.image = image;
    return m;
}

} // namespace

// One user and one log, set up once, serve all 30 rows (3 languages, 2 themes, 5 dialogs). Each
// row renders its own scene, opens one dialog in it, saves a picture and then compares item
// positions.
class TestMessageDialogsRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogs_data();
    void dialogs();

private:
    // Kept so that the inbox check can compare the drawn text with the message it came from.
    std::shared_ptr<User> m_user;
};

void TestMessageDialogsRender::initTestCase()
{
    // Saving an image does not create folders, so the output folder is made first. The name x.png
    // only serves to find that folder; no such file is written.
    QVERIFY(QDir().mkpath(QFileInfo(RenderCheck::outputPath(QStringLiteral("x.png"))).absolutePath()));
    // A picture server on a closed loopback port: the picture fails at once.
    currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:1");
    m_user = std::make_shared<User>();
    m_user->id = 100;
    // The order matters: the inbox check expects the first message in row 0. Only this one has a
    // picture, which the message dialog's wait for a failed picture depends on.
    m_user->messages = {
        message(1, QStringLiteral("نسخه جدید نرم افزار منتشر شد. برای دریافت آن دکمه دانلود را بزنید."), true,
                ServerMessageType::update, QStringLiteral("news.png")),
        message(2, QStringLiteral("سرویس ابری فردا ساعت ۲ بامداد به روز می شود."), false, ServerMessageType::info,
                QString()),
    };
    currentSession().auth().setUser(m_user);
    LoggerController &log = currentSession().logger();
    const QDate today = QDate::currentDate();
    // Two entries for building 7, the one the log dialog is opened with, and one for building 8
    // that must stay out of it.
    log.add(Log(7, QStringLiteral("Ping"), QDateTime(today, QTime(9, 15, 2))));
    log.add(Log(7, QStringLiteral("MQTT Login"), QDateTime(today, QTime(9, 15, 40))));
    log.add(Log(8, QStringLiteral("MQTT Ping"), QDateTime(today, QTime(9, 16, 0))));
}

void TestMessageDialogsRender::cleanupTestCase()
{
    currentSession().auth().setUser(nullptr);
    currentSession().settings().reset();
}

void TestMessageDialogsRender::dialogs_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QVariantMap>("properties");
    const QVariantList help{QVariantMap{{"title", QStringLiteral("راهنمای نور")}, {"uuid", "u-1"}},
                            QVariantMap{{"title", QStringLiteral("راهنمای رنگ")}, {"uuid", "u-2"}}};
    // The property maps are handed to the dialog as it opens. Both help entries are given here, so
    // that dialog's rows do not depend on the session.
    const QList<std::pair<QString, QVariantMap>> dialogs{
        {"MessageDialog", {{"messageId", -1}}},
        {"InboxDialog", {}},
        {"HelpDialog", {{"tag", "pixel"}, {"entries", help}}},
        {"ApplicationSettingsDialog", {{"advanced", true}}},
        {"LoggerDialog", {{"buildingId", 7}}},
    };
    // Row names read like "InboxDialog fa dark", which is also how to pick a single row on the
    // command line.
    for (const char *language : {"fa", "ar", "en"})
        for (bool dark : {true, false})
            for (const auto &[name, props] : dialogs)
                QTest::addRow("%s %s %s", qPrintable(name), language, dark ? "dark" : "light")
                    << QString::fromLatin1(language) << dark << name << props;
}

void TestMessageDialogsRender::dialogs()
{
    QFETCH(QString, language);
    QFETCH(bool, dark);
    QFETCH(QString, dialog);
    QFETCH(QVariantMap, properties);
    RenderCheck rc;
    QQuickItem *root = rc.render(scene(), {900, 900}, language, dark);
    QVERIFY2(root, qPrintable(rc.error()));
    QVERIFY(RenderCheck::views().dialogs().openWith(dialog, properties, root));
    // Polls while events are processed and goes on as soon as the title exists; 5 seconds is only
    // the upper limit.
    QVERIFY(QTest::qWaitFor([] { return inDialog(QStringLiteral("dialogTitle")) != nullptr; }, 5000));
    // The failure arrives asynchronously. Without this wait the picture could be taken while the
    // load is still pending.
    if (dialog == QLatin1String("MessageDialog"))
        QVERIFY(QTest::qWaitFor([] { return inDialog(QStringLiteral("messagePictureFailed")) != nullptr; }, 10000));
    // The layout has to come to rest before the image is saved and the centres are measured.
    QVERIFY(rc.settle());
    // Dialog, language and theme are all in the name, as in messages_InboxDialog_fa_dark.png, so
    // no row overwrites another's picture.
    QVERIFY(rc.image().save(RenderCheck::outputPath(
        QStringLiteral("messages_%1_%2_%3.png").arg(dialog, language, dark ? "dark" : "light"))));

    // Comparing a position test with this flag checks both directions at once: "right of the
    // middle" must be true in Persian and Arabic and false in English.
    const bool rtl = language != QLatin1String("en");
    QQuickItem *title = inDialog(QStringLiteral("dialogTitle"));
    const double middle = centerX(title);
    // The header: the close button at the start of the reading direction,
    // the left bar's controls at its end.
    if (QQuickItem *close = inDialog(QStringLiteral("dialogCloseButton")))
        QCOMPARE(centerX(close) > middle, rtl);

    if (dialog == QLatin1String("MessageDialog")) {
        QQuickItem *next = inDialog(QStringLiteral("messageNext"));
        QQuickItem *box = inDialog(QStringLiteral("messageOnceShow"));
        QQuickItem *label = inDialog(QStringLiteral("messageOnceShowLabel"));
        QVERIFY(next && box && label && inDialog(QStringLiteral("messageDownload")));
        QCOMPARE(centerX(next) < middle, rtl);
        QCOMPARE(centerX(box) > centerX(label), rtl);
        // The picture's frame stays in the middle in every language.
        QQuickItem *frame = inDialog(QStringLiteral("messagePictureBox"));
        QVERIFY(frame);
        // Less than one pixel of difference is allowed for rounding.
        QVERIFY(qAbs(centerX(frame) - centerX(inDialog(QStringLiteral("messageText")))) < 1);
    } else if (dialog == QLatin1String("InboxDialog")) {
        QQuickItem *first = inDialog(QStringLiteral("inboxMessage0"));
        QVERIFY(first && inDialog(QStringLiteral("inboxMessage1")));
        QCOMPARE(first->property("text").toString(), m_user->messages[0].text);
    } else if (dialog == QLatin1String("HelpDialog")) {
        QVERIFY(inDialog(QStringLiteral("helpEntry0")) && inDialog(QStringLiteral("helpEntry1")));
        // The expected title is the same Persian text in all three languages.
        QCOMPARE(title->property("text").toString(), QStringLiteral("از لیست زیر انتخاب کنید"));
    } else if (dialog == QLatin1String("ApplicationSettingsDialog")) {
        QQuickItem *done = inDialog(QStringLiteral("settingsDone"));
        QQuickItem *label = inDialog(QStringLiteral("languageLabel"));
        QQuickItem *name = inDialog(QStringLiteral("languageName"));
        QQuickItem *box = inDialog(QStringLiteral("showLogoutCheck"));
        QVERIFY(done && label && name && box);
        // This dialog has no close button, so the header check above is skipped for it and the
        // done button is checked instead.
        QVERIFY(!inDialog(QStringLiteral("dialogCloseButton")));
        QCOMPARE(centerX(done) < middle, rtl);
        QCOMPARE(centerX(name) < centerX(label), rtl);
        QCOMPARE(centerX(box) > middle, rtl);
    } else if (dialog == QLatin1String("LoggerDialog")) {
        // A new log starts with its own "Initialized" entry in row 0, so "Ping" is row 1 and "MQTT
        // Login" row 2. A row 3 would exist only if building 8's entry were listed too.
        QQuickItem *row = inDialog(QStringLiteral("logRow1"));
        QVERIFY(row);
        QQuickItem *text = nullptr;
        QQuickItem *time = nullptr;
        // Searching below this row, not the whole dialog, ensures that the text and time belong to
        // the same entry.
        for (QQuickItem *item : row->findChildren<QQuickItem *>()) {
            if (item->objectName() == QLatin1String("logText"))
                text = item;
            if (item->objectName() == QLatin1String("logTime"))
                time = item;
        }
        QVERIFY(text && time);
        QCOMPARE(text->property("text").toString(), QStringLiteral("Ping"));
        QCOMPARE(time->property("text").toString(), QStringLiteral("09:15:02"));
        QCOMPARE(centerX(time) < centerX(text), rtl);
        QVERIFY(!inDialog(QStringLiteral("logRow3"))); // building 8's entry is not shown
    }
}

QTEST_MAIN(TestMessageDialogsRender)
#include "tst_message_dialogs_render.moc"
