// The cameras of a building against the cloud emulator: the add-camera
// form's checks, each call's exact parameters, the building taking the
// reply's whole list on "ok" (and nothing on a refusal), and the password
// kept out of the address and the log.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/snackbar.h"
#include "models/building.h"
#include "models/camera/camera.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "widgets/dialogs/building_settings/camera/camera_editor.h"

#include <QTest>
#include "support/test_session.h"

using camera_editor::Result;

namespace {

// The tests exercise camera_editor from two sides: its checks and text helpers are called directly
// with literal input, while its server calls run inside a signed-in CloudSession and are judged by
// what the emulator recorded. For each row, flows() finds building 1, keeps its first camera and
// first link, starts one call and waits for the callback. It then compares the outcome, the
// building's lists and the request. A scripted refusal has to be in place before the call starts.
// The ids in the rows, such as 401, 202 and 501, depend on the data the emulator serves for this
// building.
constexpr int kBuilding = 1;

// Reads the signed-in user's buildings, so it must run after signIn(). Empty entries are skipped,
// and null means that no building has the id.
std::shared_ptr<Building> building(Session &session)
{
    for (const auto &b : session.auth().user()->buildings)
        if (b && b->id == kBuilding)
            return b;
    return nullptr;
}

// Cameras come first, then links, each in list order, so a comparison checks order as well as
// membership. The c and l prefixes keep the two kinds of id apart.
QString idsOf(const Building &b)
{
    QStringList out;
    for (const auto &c : b.cameras)
        out << "c" + QString::number(c->id);
    for (const auto &l : b.cameraRegions)
        out << "l" + QString::number(l->id);
    return out.join(' ');
}

// The values are positional and must follow the member order of CameraForm. They reappear in the
// expected request of flows_data(), and flows() searches the address for part of this password:
// change it in one place only and that search can no longer find a leak.
camera_editor::CameraForm goodForm()
{
    return {2, QStringLiteral("Gate"), QStringLiteral("127.0.0.1"), QStringLiteral("8554"), QStringLiteral("viewer"),
            QStringLiteral("s3cret!")};
}

} // namespace

class TestCameraEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One table serves both checks; the field column picks which one gets the text.
    void validation_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ip plain") << "ip" << "10.0.0.5" << true;
        QTest::newRow("ip loopback") << "ip" << "127.0.0.1" << true;
        QTest::newRow("ip top") << "ip" << "255.255.255.255" << true;
        // Every part is within 0 to 255 here, so a range check alone would accept it. Some parsers
        // read a leading zero as octal, which would make 010 mean 8.
        QTest::newRow("ip leading zero") << "ip" << "010.0.0.5" << false;
        QTest::newRow("ip trailing dot") << "ip" << "10.0.0.5." << false;
        QTest::newRow("ip 256") << "ip" << "256.1.1.1" << false;
        QTest::newRow("ip three parts") << "ip" << "10.0.5" << false;
        QTest::newRow("ip name") << "ip" << "camera.local" << false;
        QTest::newRow("ip empty") << "ip" << "" << false;
        QTest::newRow("port 1") << "port" << "1" << true;
        QTest::newRow("port 65535") << "port" << "65535" << true;
        QTest::newRow("port 0") << "port" << "0" << false;
        // One above the largest 16-bit port, paired with the row for 65535 to pin the upper limit.
        QTest::newRow("port 65536") << "port" << "65536" << false;
        QTest::newRow("port abc") << "port" << "abc" << false;
        // QString::toInt would read this as 80, so converting and checking the range is not enough
        // to refuse it.
        QTest::newRow("port signed") << "port" << "+80" << false;
        QTest::newRow("port empty") << "port" << "" << false;
    }
    void validation()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(field == "ip" ? camera_editor::validIp(text) : camera_editor::validPort(text), valid);
    }

    void passwordFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("allowed") << "Ab9!@#$%^&*)(_+|{}~,.`-/?=" << "Ab9!@#$%^&*)(_+|{}~,.`-/?=";
        QTest::newRow("space") << "ab cd" << "abcd";
        // A Unicode letter test such as QChar::isLetter would keep these, so the filter has to be
        // narrower than that.
        QTest::newRow("persian letters") << "abسلامc" << "abc";
        QTest::newRow("quote and colon") << "a\"b:c'" << "abc";
    }
    void passwordFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(camera_editor::filterPassword(typed), kept);
    }

    void formErrors()
    {
        QVERIFY(camera_editor::formErrors(goodForm()).empty());
        // An empty form must report all six values at once, not stop at the first. The count
        // covers the two errors that are not compared by key below.
        const auto errors = camera_editor::formErrors({});
        QCOMPARE(int(errors.size()), 6);
        QCOMPARE(errors.at("type"), QStringLiteral("cameraTypeEmpty"));
        QCOMPARE(errors.at("ip"), QStringLiteral("cameraIpInvalid"));
        QCOMPARE(errors.at("port"), QStringLiteral("cameraPortInvalid"));
        QCOMPARE(errors.at("password"), QStringLiteral("cameraPasswordEmpty"));
    }

    // flow, scripted answer (status 0: the emulator's own), path, what was
    // sent (query or JSON body), outcome, the building's cameras and links after.
    void flows_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("after");
        const QString store = "/api/building/cameras/store", remove = "/api/building/cameras/removeCamera",
                      link = "/api/building/cameras/addCameraToRegion",
                      unlink = "/api/building/cameras/removeCameraFromRegion";
        // Ids and port travel as strings. The comparison is on text, so key order matters too, and
        // the password is expected in its masked form.
        const QString addSent = R"({"json":{"camera_type_id":"2","building_id":"1","name":"Gate","ip":"127.0.0.1",)"
                                R"("port":"8554","username":"viewer","password":"***"}})";
        // The new camera 403 follows 401 and the links stay as they were.
        QTest::newRow("added") << "add" << 0 << store << addSent << int(Result::Saved) << "c401 c403 l501 l502";
        QTest::newRow("add refused") << "add" << 422 << store << addSent << int(Result::Failed) << "c401 l501 l502";
        // An empty sent column makes flows() require zero requests on the path.
        QTest::newRow("bad form sends nothing") << "addBad" << 0 << store << "" << int(Result::Invalid)
                                                << "c401 l501 l502";
        // Only the camera leaves the lists; both links are still expected in the building
        // afterwards.
        QTest::newRow("camera removed") << "remove" << 0 << remove << R"({"query":{"id":["401"]}})"
                                        << int(Result::Saved) << "l501 l502";
        // Parameters that were not given are sent as empty strings, not left out of the query.
        QTest::newRow("linked, no parameters")
            << "link" << 0 << link
            << R"({"query":{"camera_id":["401"],"region_id":["202"],"cam_param_1":[""],"cam_param_2":[""]}})"
            << int(Result::Saved) << "c401 l501 l502 l512";
        QTest::newRow("linked, one parameter")
            << "link1" << 0 << link
            << R"({"query":{"camera_id":["401"],"region_id":["202"],"cam_param_1":["3"],"cam_param_2":[""]}})"
            << int(Result::Saved) << "c401 l501 l502 l512";
        QTest::newRow("link removed") << "unlink" << 0 << unlink << R"({"query":{"id":["501"]}})"
                                      << int(Result::Saved) << "c401 l502";
        QTest::newRow("link removal refused") << "unlink" << 500 << unlink << R"({"query":{"id":["501"]}})"
                                              << int(Result::Failed) << "c401 l501 l502";
    }
    void flows()
    {
        QFETCH(QString, flow);
        QFETCH(int, status);
        QFETCH(QString, path);
        QFETCH(QString, sent);
        QFETCH(int, result);
        QFETCH(QString, after);

        CloudSession cloud;
        Session &session = cloud.session();
        QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
        QVERIFY(cloud.signIn());
        // Status 0 leaves the emulator's own answer in place; any other value scripts a refusal
        // for this path only.
        if (status != 0)
            QVERIFY(cloud.emulator.override(path, status, Json{{"errors", {{"id", {"refused"}}}}}));
        const std::shared_ptr<Building> b = building(session);
        QVERIFY(b);
        // A shared copy keeps the camera usable after the remove flow has taken it out of the
        // building's list.
        const std::shared_ptr<Camera> camera = b->cameras.front();
        // The links are cached on the camera: a change must be seen afresh.
        QCOMPARE(int(camera->getCameraRegions(*b).size()), 2);
        // Held by its own pointer because the unlink flow drops it from the list, yet its busy
        // flag is read at the end.
        std::shared_ptr<CameraRegion> firstLink = b->cameraRegions.front();

        // Stays empty until the callback runs, which lets the wait below tell "no answer yet" from
        // any real result.
        std::optional<Result> got;
        const auto done = [&](Result r) { got = r; };
        if (flow == "add") {
            camera_editor::addCamera(session, b, goodForm(), done);
        } else if (flow == "addBad") {
            auto form = goodForm();
            form.ip = "010.0.0.5";
            camera_editor::addCamera(session, b, form, done);
        } else if (flow == "remove") {
            camera_editor::removeCamera(session, b, camera, done);
        } else if (flow == "link") {
            camera_editor::addCameraToRegion(session, b, camera, 202, std::nullopt, std::nullopt, done);
        } else if (flow == "link1") {
            camera_editor::addCameraToRegion(session, b, camera, 202, QStringLiteral("3"), std::nullopt, done);
        } else if (flow == "unlink") {
            camera_editor::removeCameraFromRegion(session, b, firstLink, done);
            // The event loop has not run since the call, so the flag must be set before
            // removeCameraFromRegion returns.
            QVERIFY(firstLink->busy);
            // A second removal of the same link while the first runs sends nothing.
            std::optional<Result> second;
            camera_editor::removeCameraFromRegion(session, b, firstLink, [&](Result r) { second = r; });
            // The refusal must arrive synchronously. If the callback has not run, value_or
            // supplies Saved and the comparison fails.
            QCOMPARE(int(second.value_or(Result::Saved)), int(Result::Invalid));
        }
        // Waiting runs the event loop, without which the reply could not be delivered.
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        QCOMPARE(int(*got), result);
        QCOMPARE(idsOf(*b), after);
        // For the unlink rows this shows that busy is cleared after a refusal as well as after a
        // success.
        QVERIFY(!firstLink->busy);

        if (sent.isEmpty()) {
            QCOMPARE(cloud.requestCount(path), 0);
        } else {
            // Exactly one request also proves that the second removal in the unlink flow was not
            // sent.
            QCOMPARE(cloud.requestCount(path), 1);
            const std::optional<Json> line = cloud.lastRequest(path);
            QVERIFY(line);
            // Keeps just the non-empty query and body, so a removal compares as
            // {"query":{"id":["401"]}} whatever else the recorded line holds.
            Json what = Json::object();
            for (const char *key : {"query", "json"})
                if (line->contains(key) && !(*line)[key].empty())
                    what[key] = (*line)[key];
            QCOMPARE(QString::fromStdString(json::dump(what)), sent);
            // The password never travels in the address.
            QVERIFY(json::dump(line->value("rawPath", Json(""))).find("s3cret") == std::string::npos);
        }
        // Matches link and link1 but not unlink. The list was read once before the call with two
        // entries, so a stale cache would still give 2 here instead of 3.
        if (flow.startsWith("link") && *got == Result::Saved)
            QCOMPARE(int(camera->getCameraRegions(*b).size()), 3);
        // The same cache check in the other direction: two links before, one after.
        if (flow == "unlink" && *got == Result::Saved)
            QCOMPARE(int(camera->getCameraRegions(*b).size()), 1);
    }

    void linkSubtitle()
    {
        CameraType type;
        type.title_param_1 = "Channel";
        type.title_param_2 = "Stream";
        CameraRegion link;
        link.cam_param_1 = "1";
        link.cam_param_2 = "0";
        QCOMPARE(camera_editor::linkSubtitle(type, link), QStringLiteral("Channel 1 Stream 0"));
        // Without a type the titles are empty but the separators stay: empty title, space, 1,
        // space, empty title, space, 0. That gives the leading space and the double space in the
        // middle.
        QCOMPARE(camera_editor::linkSubtitle(std::nullopt, link), QStringLiteral(" 1  0"));
        QCOMPARE(camera_editor::parameterTitles(type), QStringList({"Channel", "Stream"}));
    }
};

// Needs no display, but still creates the core application whose event loop the replies rely on.
QTEST_GUILESS_MAIN(TestCameraEditor)
#include "tst_camera_editor.moc"
