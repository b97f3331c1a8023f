// The server messages dialog's rules: which messages a dialog shows, which
// of them "next" and closing hide, the hidden ids kept in the store once each
// and never lost, the "closed once" flag the building list reads, and the
// picture address (one encoded path segment; names that could leave the
// pictures' folder give none).

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "services/main_service.h"
#include "services/session.h"
#include "support/test_dirs.h"
#include "widgets/message_dialog_state.h"
#include "services/session.h"

#include <QTest>

#include <memory>
#include "support/test_session.h"

namespace {
// Builds a message whose text follows from its id. onceShow is the ticked box that hides the
// message once it is left; hide marks one that is already hidden.
ServerMessage message(int id, bool onceShow, bool hide = false)
{
    ServerMessage m;
    m.id = id;
    m.text = QStringLiteral("m%1").arg(id);
    m.onceShow = onceShow;
    m.hide = hide;
    return m;
}

// Reads the ids back from the store itself, not from the service's memory. A missing key, damaged
// text or a value that is not an array all give an empty list, so a test that must tell these
// apart has to ask the store directly.
std::vector<int> storedIds()
{
    std::vector<int> ids;
    const std::optional<Json> j = json::parse(currentSession().store().readString(QStringLiteral("hiddenMessages")));
    if (j && j->is_array())
        for (const Json &v : *j)
            ids.push_back(v.get<int>());
    return ids;
}

// Walks the dialog with next() and notes the id at each stop. Walking has a side effect, since
// next() hides a message whose box is ticked, so the caller uses messages with onceShow off. The
// -99 stands for a missing current message and makes the comparison fail instead of crashing.
std::vector<int> shownIds(MessageDialogState &s)
{
    std::vector<int> ids;
    for (int i = 0; i < s.count(); ++i) {
        ids.push_back(s.current() ? s.current()->id : -99);
        s.next();
    }
    return ids;
}
} // namespace

// Each test fills the account's messages, opens a MessageDialogState on them and then looks at the
// store, the service's memory or the session's flag. The fixture is built anew for every row, so
// the ids hidden by one row do not reach the next.
class TestMessageDialogState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void selection_data();
    void selection();
    void walkThrough_data();
    void walkThrough();
    void clearedBoxStaysVisible();
    void hidingTwiceStoresOnce();
    void hidingKeepsStoredIds();
    void damagedStoreIsReplaced();
    void closingSetsTheListFlag();
    void replacedListFindsTheMessageById();
    void pictureUrl_data();
    void pictureUrl();

private:
    std::unique_ptr<Session> m_session;
    std::unique_ptr<ScopedDataDir> m_dir;
    std::shared_ptr<User> m_user;
};

void TestMessageDialogState::init()
{
    // The defaults first (a session of its own): the private store folder is a setting too.
    m_session = std::make_unique<TestSession>();
    m_dir = std::make_unique<ScopedDataDir>();
    m_user = std::make_shared<User>();
}

void TestMessageDialogState::cleanup()
{
    // Taken down in the reverse order of init(): the store folder goes while the session made
    // before it is still there.
    m_user.reset();
    m_dir.reset();
    m_session.reset();
}

void TestMessageDialogState::selection_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<std::vector<int>>("shown");
    // The account: 1 (visible), 2 (hidden), 3 (visible), 2 again (visible).
    QTest::newRow("all visible, in order") << -1 << std::vector<int>{1, 3, 2};
    // With an id the hidden flag is ignored and both entries with that id are shown. With -1 only
    // the visible ones are, in the account's order, which is why the second 2 appears last in the
    // row above.
    QTest::newRow("one id, hidden too") << 2 << std::vector<int>{2, 2};
    QTest::newRow("one visible id") << 3 << std::vector<int>{3};
    QTest::newRow("unknown id") << 9 << std::vector<int>{};
}

void TestMessageDialogState::selection()
{
    QFETCH(int, messageId);
    QFETCH(std::vector<int>, shown);
    m_user->messages = {message(1, false), message(2, false, true), message(3, false), message(2, false)};
    MessageDialogState s(*m_session, m_user, messageId);
    QCOMPARE(s.count(), int(shown.size()));
    QCOMPARE(s.index(), 0);
    QCOMPARE(shownIds(s), shown);
}

void TestMessageDialogState::walkThrough_data()
{
    QTest::addColumn<std::vector<bool>>("onceShow");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<std::vector<int>>("hidden");

    // No next() at all: closing alone hides the message on display when its box is ticked.
    QTest::newRow("one message, ticked, closed") << std::vector<bool>{true} << 0 << std::vector<int>{1};
    QTest::newRow("one message, not ticked, closed") << std::vector<bool>{false} << 0 << std::vector<int>{};
    // The first "once_show", the others not: next hides the first, next again
    // hides nothing, closing on the third hides nothing.
    QTest::newRow("three, first once") << std::vector<bool>{true, false, false} << 2 << std::vector<int>{1};
    // next() leaves message 1, which is not ticked. Closing then hides message 2, the one on
    // display. Message 3 is ticked too but was never shown, so it must not be hidden.
    QTest::newRow("closed early: the rest stays") << std::vector<bool>{false, true, true} << 1 << std::vector<int>{2};
    // The first next() hides 1 and moves to 2, the other four stay there, and closing hides 2.
    // Each id is stored once in spite of the repeated calls.
    QTest::newRow("next past the last does nothing") << std::vector<bool>{true, true} << 5 << std::vector<int>{1, 2};
}

void TestMessageDialogState::walkThrough()
{
    QFETCH(std::vector<bool>, onceShow);
    QFETCH(int, nexts);
    QFETCH(std::vector<int>, hidden);
    for (std::size_t i = 0; i < onceShow.size(); ++i)
        m_user->messages.push_back(message(int(i) + 1, onceShow[i]));
    MessageDialogState s(*m_session, m_user, -1);
    for (int i = 0; i < nexts; ++i)
        s.next();
    // The index stops at the last message: five calls on two messages give min(5, 1) = 1.
    QCOMPARE(s.index(), std::min(nexts, s.count() - 1));
    QCOMPARE(s.hasNext(), s.index() < s.count() - 1);
    s.close();
    QCOMPARE(storedIds(), hidden);
    // The store and the service's list in memory must agree, so that the hidden ids count at once
    // and also in a later run.
    QCOMPARE(m_session->mainService().hiddenMessageIds, hidden);
}

void TestMessageDialogState::clearedBoxStaysVisible()
{
    m_user->messages = {message(1, true)};
    {
        MessageDialogState s(*m_session, m_user, -1);
        s.setOnceShow(false);
        s.close();
    }
    // The key itself is asked for, because storedIds() would give an empty list for a stored "[]"
    // as well. With the box cleared nothing may be written at all.
    QVERIFY(!currentSession().store().containsKey(QStringLiteral("hiddenMessages")));
    // The account's own message changed: every later dialog of the run sees it.
    QCOMPARE(m_user->messages[0].onceShow, false);
    MessageDialogState again(*m_session, m_user, -1);
    QCOMPARE(again.count(), 1);
    QCOMPARE(again.current()->onceShow, false);
}

void TestMessageDialogState::hidingTwiceStoresOnce()
{
    // Hidden before, reopened from the inbox, hidden again.
    currentSession().store().writeString(QStringLiteral("hiddenMessages"), QStringLiteral("[4]"));
    // The text was written straight into the store, so the service has to load it before its
    // memory holds the 4.
    m_session->mainService().readHiddenMessages();
    m_user->messages = {message(4, true, true)};
    MessageDialogState s(*m_session, m_user, 4);
    QCOMPARE(s.count(), 1);
    s.close();
    MessageDialogState t(*m_session, m_user, 4);
    t.close();
    QCOMPARE(storedIds(), std::vector<int>{4});
    // The raw text is compared as well, which pins the stored form: a plain array, with no second
    // 4.
    QCOMPARE(currentSession().store().readString(QStringLiteral("hiddenMessages")), QStringLiteral("[4]"));
}

void TestMessageDialogState::hidingKeepsStoredIds()
{
    // Stored meanwhile (another run, another status read), repeated ids in
    // memory: every id is kept, each once.
    currentSession().store().writeString(QStringLiteral("hiddenMessages"), QStringLiteral("[7,8,7]"));
    // Memory and store differ on purpose. Adding 9 has to join {5, 5}, [7, 8, 7] and 9 into 5, 7,
    // 8, 9. Writing only the memory's list would lose 7 and 8.
    m_session->mainService().hiddenMessageIds = {5, 5};
    QVERIFY(MessageDialogState::addHiddenId(m_session->mainService(), 9));
    QCOMPARE(storedIds(), (std::vector<int>{5, 7, 8, 9}));
    // An id that is already stored still counts as success, and the list stays as it was.
    QVERIFY(MessageDialogState::addHiddenId(m_session->mainService(), 8));
    QCOMPARE(storedIds(), (std::vector<int>{5, 7, 8, 9}));
}

void TestMessageDialogState::damagedStoreIsReplaced()
{
    // The array is never closed, so it cannot be parsed. Adding an id must still succeed and start
    // a new list, while the other key in the same store keeps its value.
    currentSession().store().writeString(QStringLiteral("hiddenMessages"), QStringLiteral("[1, \"x\""));
    currentSession().store().writeString(QStringLiteral("locale"), QStringLiteral("en"));
    QVERIFY(MessageDialogState::addHiddenId(m_session->mainService(), 3));
    QCOMPARE(storedIds(), std::vector<int>{3});
    QCOMPARE(currentSession().store().readString(QStringLiteral("locale")), QStringLiteral("en"));
}

void TestMessageDialogState::closingSetsTheListFlag()
{
    m_user->messages = {message(1, false)};
    MessageDialogState s(*m_session, m_user, 1); // from the inbox, too
    // On the only message next() has nowhere to go, and it must not count as closing. The flag is
    // set by close() alone, even though nothing gets hidden here.
    s.next();
    QVERIFY(!MessageDialogMemory::of(*m_session).closedOnce);
    s.close();
    QVERIFY(MessageDialogMemory::of(*m_session).closedOnce);
    // Only in this session.
    TestSession other;
    QVERIFY(!MessageDialogMemory::of(other).closedOnce);
}

void TestMessageDialogState::replacedListFindsTheMessageById()
{
    m_user->messages = {message(1, false), message(2, true)};
    MessageDialogState s(*m_session, m_user, -1);
    s.next();
    // A status reply replaced the list while the dialog was open.
    m_user->messages = {message(2, true), message(5, false)};
    QVERIFY(s.current());
    QCOMPARE(s.current()->id, 2);
    s.close();
    QCOMPARE(storedIds(), std::vector<int>{2});
    // With no messages left current() is null. Closing must cope with that and leave the stored
    // ids alone.
    m_user->messages.clear();
    MessageDialogState gone(*m_session, m_user, -1);
    QVERIFY(!gone.current());
    gone.close(); // nothing to hide, nothing breaks
    QCOMPARE(storedIds(), std::vector<int>{2});
}

void TestMessageDialogState::pictureUrl_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("url");

    const QString main = QStringLiteral("https://127.0.0.1:8443");
    QTest::newRow("plain") << main << "news.png" << "https://127.0.0.1:8443/images/messages/news.png";
    QTest::newRow("server with slash") << main + "/" << "a.jpg" << "https://127.0.0.1:8443/images/messages/a.jpg";
    QTest::newRow("blank") << main << "my pic.png" << "https://127.0.0.1:8443/images/messages/my%20pic.png";
    // Letters outside ASCII are encoded as the bytes of their UTF-8 form, two for each of these
    // three letters.
    QTest::newRow("Persian") << main << "عکس.png"
                             << "https://127.0.0.1:8443/images/messages/%D8%B9%DA%A9%D8%B3.png";
    // The percent sign is itself encoded as %25. Left as it is, "%2F" would be decoded to a slash
    // by the server and split the name into a folder and a file.
    QTest::newRow("percent stays text") << main << "a%2Fb.png" << "https://127.0.0.1:8443/images/messages/a%252Fb.png";
    QTest::newRow("single dots are fine") << main << "v1.2.png" << "https://127.0.0.1:8443/images/messages/v1.2.png";
    // Both characters are legal in a path but are encoded all the same, as some servers give them
    // a meaning of their own, such as a blank for the plus.
    QTest::newRow("semicolon and plus") << main << "a;b+c.png"
                                        << "https://127.0.0.1:8443/images/messages/a%3Bb%2Bc.png";
    QTest::newRow("empty: no picture") << main << "" << "";
    QTest::newRow("slash") << main << "a/b.png" << "";
    QTest::newRow("parent") << main << "../secret.png" << "";
    QTest::newRow("two dots alone") << main << ".." << "";
    // Two dots in a row are refused wherever they stand, even where they could not lead to another
    // folder. Single dots inside a name are fine, but a name that is just one dot is not.
    QTest::newRow("two dots inside") << main << "a..b.png" << "";
    QTest::newRow("one dot alone") << main << "." << "";
    // Question mark and hash are refused and not encoded, unlike the percent sign or the blank.
    QTest::newRow("query") << main << "a.png?x=1" << "";
    QTest::newRow("fragment") << main << "a.png#top" << "";
    QTest::newRow("server not http") << "ftp://127.0.0.1" << "a.png" << "";
    QTest::newRow("server not an address") << "not a server" << "a.png" << "";
}

void TestMessageDialogState::pictureUrl()
{
    QFETCH(QString, server);
    QFETCH(QString, image);
    QFETCH(QString, url);
    m_session->settings().mainServer = server;
    const QUrl got = MessageDialogState::pictureUrl(m_session->settings(), image);
    // A refused address is an empty QUrl, whose encoded form is the empty string in the table.
    QCOMPARE(QString::fromLatin1(got.toEncoded()), url);
    if (!url.isEmpty()) {
        // Decoding the path must give back the exact name from the message, which proves that the
        // encoding neither lost nor changed a character.
        QCOMPARE(got.path(QUrl::FullyDecoded), QStringLiteral("/images/messages/") + image);
        QVERIFY(!got.hasQuery());
        QVERIFY(!got.hasFragment());
    }
    // The main web server, when set, wins over the main server.
    m_session->settings().mainWebServer = QStringLiteral("https://127.0.0.2:9443");
    const QUrl web = MessageDialogState::pictureUrl(m_session->settings(), image);
    // The web server is a valid https address in every row, so only the name can still cause a
    // refusal. Rows that failed because of their main server, such as the ftp one, must now give
    // an address.
    QCOMPARE(web.isEmpty(), !MessageDialogState::acceptablePictureName(image));
    if (!web.isEmpty()) {
        QCOMPARE(web.authority(), QStringLiteral("127.0.0.2:9443"));
        QCOMPARE(web.path(QUrl::FullyDecoded), QStringLiteral("/images/messages/") + image);
    }
}

QTEST_GUILESS_MAIN(TestMessageDialogState)
#include "tst_message_dialog_state.moc"
