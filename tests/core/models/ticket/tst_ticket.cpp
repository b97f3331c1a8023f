// Support tickets: the records and their JSON, attachment names and size
// limit, and the calls against the cloud emulator's second server.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/ticket/ticket.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"

#include <QTemporaryDir>
#include <QTest>
#include "support/test_session.h"

namespace {
// A ticket as the server sends it, under the server's key names. The tests start from this record
// and change a single key, so whatever differs in the result comes from that key.
Json ticketJson()
{
    return Json{{"id", 3},          {"user_id", 501},        {"qv_building_id", 1},   {"building_name", "Home"},
                {"user_name", "A"}, {"mobile", "0912"},      {"title", "1_Home"},     {"enum_status", 1},
                {"enum_section", 9}, {"updated_at", "2024-03-05 17:02:09"}, {"can_send_sms", 1}};
}

// Turns the callback into a plain return value by running the event loop until it fires, for at
// most ten seconds. An empty result can mean either that time ran out or that the fetch itself
// delivered nothing.
std::optional<Ticket> fetchTicket(CloudSession &cloud, int buildingId, std::optional<qint64> *authUserId = nullptr)
{
    bool done = false;
    std::optional<Ticket> result;
    Ticket::fetch(cloud.session(), buildingId, [&](const std::optional<Ticket> &t, std::optional<qint64> a) {
        result = t;
        if (authUserId)
            *authUserId = a;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return std::nullopt;
    return result;
}
} // namespace

// The first slots work on records and temporary files alone. The last two each start their own
// cloud emulator and sign in, so neither depends on what the other left there.
class TestTicket : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void records();
    void recordFailures_data();
    void recordFailures();
    void attachmentNames_data();
    void attachmentNames();
    void sizeLimit();
    void conversationAgainstCloud();
    void answerOfNoAccountGoesNowhere();
};

void TestTicket::records()
{
    const std::vector<CrmInfo> crm{CrmInfo{1, 2, QStringLiteral("open"), QStringLiteral("1")}};
    // The CRM list turns the numeric status and section into text. Status 1 finds "open", while
    // section 9 has no entry and becomes an empty string instead of an error.
    Ticket t = Ticket::fromJson(ticketJson(), crm);
    QCOMPARE(t.id, 3);
    QCOMPARE(t.building_id, 1);
    QCOMPARE(t.status, QStringLiteral("open"));
    QCOMPARE(t.section, QString()); // not in the CRM list
    QVERIFY(t.can_send_sms);
    // This is not a round trip. Keys are renamed, such as qv_building_id to building_id and
    // updated_at to date_time, status is written as text, and the number 1 in can_send_sms becomes
    // true.
    QCOMPARE(QString::fromStdString(json::dump(t.toJson())),
             QStringLiteral(R"({"id":3,"user_id":501,"building_id":1,"building_name":"Home","user_name":"A","mobile":"0912","title":"1_Home","status":"open","section":"","date_time":"2024-03-05 17:02:09","can_send_sms":true})"));
    // The building id is optional and reads as 0 when absent, unlike can_send_sms, whose absence
    // is refused.
    Json noBuilding = ticketJson();
    noBuilding.erase("qv_building_id");
    QCOMPARE(Ticket::fromJson(noBuilding, crm).building_id, 0);

    const Json message{{"id", 8}, {"ticket_id", 3}, {"user_id", 501}, {"user_name", "A"}, {"message", "hi"},
                       {"created_at", "2024-03-05 17:02:09"},
                       {"files", Json::array({nullptr, Json{{"id", 1}, {"ticket_conversation_id", 8},
                                                            {"title", "a.txt"}, {"address", "1-a.txt"}}})}};
    TicketConversation c = TicketConversation::fromJson(message);
    QCOMPARE(int(c.files.size()), 2);
    // A null file entry stays as a null pointer and is written back as null, so callers must test
    // each one before use.
    QVERIFY(!c.files[0]);
    QCOMPARE(QString::fromStdString(json::dump(c.toJson())),
             QStringLiteral(R"({"id":8,"ticket_id":3,"user_id":501,"message":"hi","user_name":"A","date_time":"2024-03-05 17:02:09","ticketConversationFiles":[null,{"id":1,"ticket_conversation_id":8,"title":"a.txt","address":"1-a.txt"}]})"));
    Json noFiles = message;
    // An empty list is valid, but a message with no files key at all is refused, as recordFailures
    // shows.
    noFiles["files"] = Json::array();
    QVERIFY(TicketConversation::fromJson(noFiles).files.empty());
}

void TestTicket::recordFailures_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON, "" removes the key
    QTest::newRow("ticket without can_send_sms") << "ticket" << "can_send_sms" << "";
    QTest::newRow("ticket id text") << "ticket" << "id" << R"("3")";
    QTest::newRow("message date") << "message" << "created_at" << R"("yesterday")";
    QTest::newRow("message without files") << "message" << "files" << "";
}

void TestTicket::recordFailures()
{
    QFETCH(QString, which);
    QFETCH(QString, key);
    QFETCH(QString, value);
    Json j = which == QLatin1String("ticket")
                 ? ticketJson()
                 : Json{{"id", 8}, {"ticket_id", 3}, {"user_id", 1}, {"message", "m"},
                        {"created_at", "2024-03-05 17:02:09"}, {"files", Json::array()}};
    // The replacement is parsed as JSON so that its type can be chosen: "3" with its quotes gives
    // a text id, where a bare 3 would be a valid number. A new row must therefore hold well-formed
    // JSON or stay empty.
    if (value.isEmpty())
        j.erase(key.toStdString());
    else
        j[key.toStdString()] = *json::parse(value);
    // The empty CRM list cannot cause the exception, because a code without an entry only yields
    // an empty text.
    if (which == QLatin1String("ticket"))
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Ticket::fromJson(j, {}));
    else
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TicketConversation::fromJson(j));
}

void TestTicket::attachmentNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected"); // relative to the folder, "" refused
    QTest::newRow("plain") << "report.pdf" << "1-report.pdf" << "report.pdf";
    // Only the last part of the title survives, so the file cannot land outside the chosen folder.
    // Backslashes count as separators too, on any platform.
    QTest::newRow("folders dropped") << "../../etc/passwd" << "x" << "passwd";
    QTest::newRow("windows folders") << "..\\..\\boot.ini" << "x" << "boot.ini";
    // The address is used only when the title leaves no usable name, and it goes through the same
    // reduction.
    QTest::newRow("dot dot title uses address") << ".." << "2-notes.txt" << "2-notes.txt";
    // The title has nothing after its last slash and the address ends in "..", so neither gives a
    // name and the path is empty.
    QTest::newRow("nothing safe") << "../" << "/.." << "";
}

void TestTicket::attachmentNames()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    TicketConversationFile f;
    f.title = title;
    f.address = address;
    const QString path = f.localPath(dir.path());
    QCOMPARE(path, expected.isEmpty() ? QString() : QDir(dir.path()).filePath(expected));
}

void TestTicket::sizeLimit()
{
    QTemporaryDir dir;
    const QString below = dir.filePath(QStringLiteral("below.bin"));
    const QString at = dir.filePath(QStringLiteral("at.bin"));
    // The two sizes sit on either side of the boundary. The limit is exclusive: one byte less can
    // be attached, exactly the limit cannot.
    for (const auto &[path, size] : {std::pair{below, Ticket::kMaxAttachmentBytes - 1},
                                     std::pair{at, Ticket::kMaxAttachmentBytes}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing sets the length without writing the content. The file closes at the end of each
        // pass, before its size is checked.
        QVERIFY(f.resize(size));
    }
    QVERIFY(Ticket::attachable(below));
    QVERIFY(!Ticket::attachable(at));
    QVERIFY(!Ticket::attachable(dir.filePath(QStringLiteral("missing"))));
}

void TestTicket::conversationAgainstCloud()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // The building must come from the signed-in user, since an answer for a building without an
    // account is refused.
    const auto building = currentSession().auth().user()->buildings[0];

    // No ticket yet: a new one with id 0.
    std::optional<qint64> authUserId;
    std::optional<Ticket> ticket = fetchTicket(cloud, building->id, &authUserId);
    QVERIFY(ticket);
    // Id 0 marks a ticket the server does not have yet. The fetch still succeeds and also reports
    // the user id.
    QCOMPARE(ticket->id, 0);
    QVERIFY(authUserId);

    // The first answer opens the ticket; one file goes, the too large one stays.
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("note.txt"));
    const QString large = dir.filePath(QStringLiteral("large.bin"));
    {
        // The inner scope closes both files before the answer is sent, so "hello" is flushed to
        // disk by the time it is read.
        QFile f(small);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
        QFile g(large);
        QVERIFY(g.open(QIODevice::WriteOnly));
        QVERIFY(g.resize(Ticket::kMaxAttachmentBytes));
    }
    bool done = false;
    std::optional<TicketConversation> sent;
    QStringList refused;
    ticket->answer(*building, QStringLiteral("help"), {small, large},
                   [&](const std::optional<TicketConversation> &c, const QStringList &r) {
                       sent = c;
                       refused = r;
                       done = true;
                   });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 20000));
    QVERIFY(sent);
    // A file over the limit does not stop the message. It is reported back by its full path while
    // the rest is sent.
    QCOMPARE(refused, QStringList{large});
    QCOMPARE(int(sent->files.size()), 1);
    std::optional<Json> line = cloud.emulator.waitForRequest(QStringLiteral("/api/tickets/answer"));
    QVERIFY(line);
    QCOMPARE((*line)["files"][0]["field"], Json("files[0]"));
    // The title is built as "1_" followed by the building name. The emulator records query values
    // as lists, hence the array with one element.
    QCOMPARE((*line)["query"]["title"], Json::array({"1_" + building->name.toStdString()}));

    // Now the building has its ticket; its first page holds the message.
    ticket = fetchTicket(cloud, building->id);
    QVERIFY(ticket && ticket->id != 0);
    // Without this reset the wait below would return at once on the flag left from the answer, and
    // page would still be empty.
    done = false;
    std::optional<TicketConversationPage> page;
    ticket->getConversation(cloud.session(), 1, [&](const std::optional<TicketConversationPage> &p) {
        page = p;
        done = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(page);
    QCOMPARE(int(page->data.size()), 1);
    QCOMPARE(page->data[0].message, QStringLiteral("help"));

    // The attachment comes back under its base name inside the folder.
    TicketConversationFile file = *page->data[0].files[0];
    QTemporaryDir downloads;
    done = false;
    std::optional<QString> written;
    file.download(cloud.session(), downloads.path(), [&](const std::optional<QString> &p) {
        written = p;
        done = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(written);
    QCOMPARE(*written, QDir(downloads.path()).filePath(QStringLiteral("note.txt")));
    QFile back(*written);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("hello"));
}

// A building no account holds has nobody to answer for: refused at once,
// never sent for whichever account signed in last.
void TestTicket::answerOfNoAccountGoesNowhere()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    Building unowned(QString(), 1);
    bool done = false;
    // Starts out filled on purpose: the final check can then pass only if the callback really
    // delivered an empty result.
    std::optional<TicketConversation> sent = TicketConversation();
    Ticket().answer(unowned, QStringLiteral("help"), {},
                    [&](const std::optional<TicketConversation> &c, const QStringList &) {
                        sent = c;
                        done = true;
                    });
    // There is no wait before this line, so the callback has to run inside answer itself.
    QVERIFY(done); // said at once, not after a request
    QVERIFY(!sent);
}

// The core application made here supplies the event loop that the qWaitFor calls run while network
// replies arrive.
QTEST_GUILESS_MAIN(TestTicket)
#include "tst_ticket.moc"
