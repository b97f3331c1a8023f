// The remote-code database: reading replies, the getFrames query, the brand
// tester's frame stepping and power key, the air-conditioner brand editor's
// save lists and its learner, the hand-taught air-conditioner wizard, and
// the calls against the cloud emulator (with its failure modes).

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/items/universal_remote/remotes/ir/add_ac_remote_wizard.h"
#include "models/items/universal_remote/remotes/ir/ir_ac_brand_editor.h"
#include "services/ir_brand_tester.h"
#include "services/remote_code_cloud.h"
#include "support/cloud_session.h"

#include <QTest>

#include <memory>

namespace {

// Drives the remote-code calls, the brand tester and the air-conditioner editors, first as plain
// objects in memory, then against an emulated cloud. Most checks are table-driven: a "_data" slot
// fills the rows and the slot of the same name runs once per row, so column names and types must
// agree between the two. Rows carry Json as text, which is parsed here; text that does not parse
// becomes a null Json instead of stopping the test. Results are mostly compared as dumped text, so
// key order in the expected strings counts. The cloud slot is one long sequence whose later steps
// rely on what earlier ones fetched or saved.
Json rcJson(const char *text) { return json::parse(std::string(text)).value_or(Json()); }

// Anything that is not an array, unparsable text included, gives an empty list, so a typing error
// in a row would look like a frame without records.
std::vector<Json> rcList(const char *text)
{
    const Json j = rcJson(text);
    return j.is_array() ? std::vector<Json>(j.begin(), j.end()) : std::vector<Json>{};
}

// Text rather than Json is compared so that the order of keys and lists is tested too: the
// expected rows put "id" before "data", which a sorted dump would not.
QString rcDump(const Json &j) { return QString::fromStdString(json::dump(j)); }

std::vector<int> rcCodes(int n, int value = 1234)
{
    return std::vector<int>(std::size_t(n), value);
}

} // namespace

class TestRemoteCodeCloud : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Reply text -> how it reads: only "msg" "ok" is a success.
    void outcome_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        using O = remote_code_cloud::Outcome;
        // Text that is not a Json object counts as Failed, whatever it says; an object was at
        // least an answer, so without the text "ok" in "msg" it is Refused.
        QTest::newRow("empty") << QString() << int(O::Failed);
        QTest::newRow("reason phrase") << QStringLiteral("OK") << int(O::Failed);
        QTest::newRow("array") << QStringLiteral("[1]") << int(O::Failed);
        QTest::newRow("no msg") << QStringLiteral("{}") << int(O::Refused);
        QTest::newRow("error msg") << QStringLiteral(R"({"msg":"error"})") << int(O::Refused);
        // A "msg" of the wrong type has to read as a refusal, not throw while being converted to
        // text.
        QTest::newRow("msg not text") << QStringLiteral(R"({"msg":1})") << int(O::Refused);
        QTest::newRow("ok") << QStringLiteral(R"({"msg":"ok"})") << int(O::Ok);
    }
    void outcome()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QCOMPARE(int(remote_code_cloud::outcomeOf(text)), outcome);
    }

    // The getFrames query: an air conditioner adds the on code's name.
    void framesQuery_data()
    {
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<QString>("query");
        QTest::newRow("tv") << 1 << QStringLiteral(R"({"brand_id":"11","power_off":"Power"})");
        // Device id 9 is what makes the tester an air conditioner in these tests; 1 gives an
        // ordinary device.
        QTest::newRow("air conditioner")
            << 9 << QStringLiteral(R"({"brand_id":"11","power_off":"Power","power_on":"f_c_a_16"})");
    }
    void framesQuery()
    {
        QFETCH(int, deviceId);
        QFETCH(QString, query);
        // The brand id is a number here but text in the expected query: 11 goes out as "11".
        const IRBrandTester t(Json{{"id", 11}, {"name", "Tela"}, {"device_id", deviceId}});
        QCOMPARE(rcDump(remote_code_cloud::framesQuery(t.brandId(), t.isAC())), query);
        // A frame id of 0 means no frame, so the suffix stops after the brand and has no trailing
        // slash.
        QCOMPARE(remote_code_cloud::frameSuffix(11, 0), QStringLiteral("11"));
        QCOMPARE(remote_code_cloud::frameSuffix(11, 22), QStringLiteral("11/22"));
    }

    // Frames in reply order, the frame picked first, "Not Worked" presses ->
    // the ids shown with their counters; "end" when the last press found none.
    void frameStepping_data()
    {
        QTest::addColumn<QString>("frames");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("shown");
        // The ids are deliberately not ascending: stepping by id from 5 would reach 7 before 9,
        // while stepping by position reaches 9 first.
        const QString ids597 = QStringLiteral(R"([{"id":5,"name":"a"},{"id":9,"name":"b"},{"id":7,"name":"c"}])");
        // Loading shows 5#1, which is not recorded. The presses then reach 9#2 and 7#3, and the
        // third finds nothing; 7#3 is already the last entry, so only "end" is added.
        QTest::newRow("out of id order, by position") << ids597 << -1 << 3 << QStringLiteral("9#2 7#3 end");
        // The index is zero-based and the counter one-based: index 2 is frame 7 with counter 3.
        // The one press fails, and the frame still shown is recorded before "end".
        QTest::newRow("picked third") << ids597 << 2 << 1 << QStringLiteral("7#3 end");
        QTest::newRow("picked second") << ids597 << 1 << 1 << QStringLiteral("9#2 7#3");
        QTest::newRow("one frame") << QStringLiteral(R"([{"id":4,"name":"a"}])") << -1 << 1 << QStringLiteral("4#1 end");
    }
    void frameStepping()
    {
        QFETCH(QString, frames);
        QFETCH(int, picked);
        QFETCH(int, presses);
        QFETCH(QString, shown);
        IRBrandTester t(Json{{"id", 1}, {"device_id", 1}});
        Json reply = Json{{"msg", "ok"}, {"frames", rcJson(frames.toUtf8().constData())}, {"testButtons", Json::array()}};
        QVERIFY(t.applyFrames(reply));
        // Loading makes the first frame current, and its counter starts at 1, not 0.
        QCOMPARE(t.frameNumber, 1);
        QStringList seen;
        if (picked >= 0) {
            QVERIFY(t.gotoFrame(picked));
            // Only the "picked second" row needs the picked frame noted here, because its press
            // succeeds and would leave 9#2 out. In "picked third" the press fails and the branch
            // below notes the frame.
            if (presses == 1 && picked == 1)
                seen << QStringLiteral("%1#%2").arg(t.frameId()).arg(t.frameNumber);
        }
        for (int i = 0; i < presses; ++i) {
            // A failed step must leave the frame and counter where they were; the entry written
            // here is read after the failure.
            if (!t.selectNextFrame()) {
                // Adds the current frame only if it is not already the last entry, so a failure
                // after successful presses does not list it twice.
                if (seen.isEmpty() || seen.last() != QStringLiteral("%1#%2").arg(t.frameId()).arg(t.frameNumber))
                    seen << QStringLiteral("%1#%2").arg(t.frameId()).arg(t.frameNumber);
                seen << QStringLiteral("end");
                break;
            }
            seen << QStringLiteral("%1#%2").arg(t.frameId()).arg(t.frameNumber);
        }
        QCOMPARE(seen.join(' '), shown);

        // A reload (after a rename) keeps the frame by id and its counter.
        const int id = t.frameId(), number = t.frameNumber;
        // In the first row the tester stands at 7#3 here; a reload that started over would fall
        // back to 5#1.
        QVERIFY(t.applyFrames(reply));
        QCOMPARE(t.frameId(), id);
        QCOMPARE(t.frameNumber, number);
        // A malformed list changes nothing.
        QVERIFY(!t.applyFrames(Json{{"msg", "ok"}, {"frames", 3}, {"testButtons", Json::array()}}));
        // The reply is refused because "frames" is a number. The old list must survive, so the
        // reply has to be checked before anything is assigned.
        QCOMPARE(t.frames.size(), reply["frames"].size());
    }

    // The current frame's test buttons -> the names sent by four presses
    // ("-": nothing sent).
    void powerKey_data()
    {
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("sent");
        // The second entry belongs to frame 2 and must be skipped; the presses then switch between
        // the two buttons of frame 1, starting with "Power".
        QTest::newRow("air conditioner alternates")
            << QStringLiteral(R"([{"frame_id":1,"name":"Power","data":"1","frequency":38000},
                                 {"frame_id":2,"name":"Power","data":"9","frequency":38000},
                                 {"frame_id":1,"name":"f_c_a_16","data":"2","frequency":38000}])")
            << QStringLiteral("Power f_c_a_16 Power f_c_a_16");
        // With one button there is nothing to alternate with, so no press may come up empty.
        QTest::newRow("single button every time")
            << QStringLiteral(R"([{"frame_id":1,"name":"Power","data":"1","frequency":38000}])")
            << QStringLiteral("Power Power Power Power");
        QTest::newRow("none of this frame")
            << QStringLiteral(R"([{"frame_id":2,"name":"Power","data":"1","frequency":38000}])")
            << QStringLiteral("- - - -");
        // With two buttons but no "Power" among them, nothing is sent, even though both belong to
        // the current frame.
        QTest::newRow("two without Power")
            << QStringLiteral(R"([{"frame_id":1,"name":"x","data":"1","frequency":1},
                                 {"frame_id":1,"name":"y","data":"1","frequency":1}])")
            << QStringLiteral("- - - -");
    }
    void powerKey()
    {
        QFETCH(QString, buttons);
        QFETCH(QString, sent);
        IRBrandTester t(Json{{"id", 1}, {"device_id", 9}});
        // The first frame, id 1, becomes current on loading, so only buttons with "frame_id" 1 can
        // be sent in these rows.
        QVERIFY(t.applyFrames(Json{{"msg", "ok"},
                                   {"frames", rcJson(R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])")},
                                   {"testButtons", rcJson(buttons.toUtf8().constData())}}));
        QStringList names;
        for (int i = 0; i < 4; ++i) {
            // Each call moves the alternation on, so it must be made exactly once per press.
            const std::optional<Json> b = t.takeTestButton();
            names << (b ? QString::fromStdString((*b)["name"].get<std::string>()) : QStringLiteral("-"));
        }
        QCOMPARE(names.join(' '), sent);
    }

    // "edit_access_exp_at" -> whether editing is open at 2026-03-05 12:00.
    void editingEnabled_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("absent") << QStringLiteral(R"({"id":1})") << false;
        QTest::newRow("null") << QStringLiteral(R"({"id":1,"edit_access_exp_at":null})") << false;
        QTest::newRow("yesterday") << QStringLiteral(R"({"id":1,"edit_access_exp_at":"2026-03-04 12:00:00"})") << false;
        QTest::newRow("in an hour") << QStringLiteral(R"({"id":1,"edit_access_exp_at":"2026-03-05 13:00:00"})") << true;
        QTest::newRow("unreadable") << QStringLiteral(R"({"id":1,"edit_access_exp_at":"soon"})") << false;
        QTest::newRow("number") << QStringLiteral(R"({"id":1,"edit_access_exp_at":5})") << false;
    }
    void editingEnabled()
    {
        QFETCH(QString, frame);
        QFETCH(bool, enabled);
        // The time is passed in rather than read from the system, so the fixed dates in the rows
        // keep their meaning whenever the test runs.
        const QDateTime now(QDate(2026, 3, 5), QTime(12, 0));
        QCOMPARE(IRBrandTester::editingEnabled(rcJson(frame.toUtf8().constData()), now), enabled);
    }

    // The learner: code length and the temperatures of a mode.
    void learner_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("length"); // characters of the code text
        QTest::addColumn<int>("captures");
        QTest::addColumn<int>("learned");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("paused");
        // "1234, " is 6 characters a value: n values make 6n - 2.
        QTest::newRow("cool, 17 captures") << int(ACMode::Cool) << 10 << 17 << 17 << true << false;
        // A full mode takes 17 codes, the first for degree 16. Captures 18 to 20 must change
        // neither the list nor the finished state.
        QTest::newRow("cool, finished ignores more") << int(ACMode::Cool) << 10 << 20 << 17 << true << false;
        // Fan mode has a single code, filed under 16, so the first capture finishes it and the
        // other two are ignored.
        QTest::newRow("fan only 16") << int(ACMode::Fan) << 10 << 3 << 1 << true << false;
        // The limit is inclusive: 512 characters are stored, while one more stores nothing and
        // pauses the learner.
        QTest::newRow("512 characters stored") << int(ACMode::Heat) << 512 << 1 << 1 << false << false;
        QTest::newRow("513 characters refused") << int(ACMode::Heat) << 513 << 1 << 0 << false << true;
    }
    void learner()
    {
        QFETCH(int, mode);
        QFETCH(int, length);
        QFETCH(int, captures);
        QFETCH(int, learned);
        QFETCH(bool, finished);
        QFETCH(bool, paused);
        IRACBrandLearnerModel l(true, ACMode(mode), ACFan::Two);
        // A code text of exactly `length` characters: n values "1" make
        // 3n - 2; the last one is widened by the remaining one or two digits.
        const int n = (length + 2) / 3;
        // For length 10, n is 4 and "1, 1, 1, 1" already fits. For 512, n is 171 and gives 511
        // characters, so the last value becomes 11; for 513 it becomes 111.
        std::vector<int> codes(std::size_t(n), 1);
        codes.back() = QString(1 + length - (3 * n - 2), QLatin1Char('1')).toInt();
        // Confirms the constructed text before the limit is tested, since one character off would
        // turn the 512 and 513 rows into different cases.
        QCOMPARE(acbrand::codesText(codes).size(), length);
        // Had this early code been stored, every count below would be one too high.
        QCOMPARE(l.capture(codes), IRACBrandLearnerModel::Result::Ignored); // before Start
        l.started = true;
        // Single results are not checked because some rows deliberately capture too often; the
        // totals below decide.
        for (int i = 0; i < captures; ++i)
            l.capture(codes);
        QCOMPARE(int(l.learned.size()), learned);
        QCOMPARE(l.finished, finished);
        QCOMPARE(l.paused, paused);
        // The name is the combination's prefix plus the degree, and the first degree is 16 even in
        // fan mode.
        if (learned > 0)
            QCOMPARE(l.learned.front()["name"].get<std::string>(),
                     (acbrand::combinationPrefix(true, ACMode(mode), ACFan::Two) + "16").toStdString());
        if (paused) {
            QCOMPARE(l.temp, 16); // the same degree is awaited again
            // Even a short code is ignored while paused; understood() has to be called before
            // capturing resumes.
            QCOMPARE(l.capture(rcCodes(1)), IRACBrandLearnerModel::Result::Ignored);
            l.understood();
            QCOMPARE(l.capture(rcCodes(1)), IRACBrandLearnerModel::Result::Stored);
        }
        // Starting again clears the codes and the finished state but does not restart capturing:
        // "started" has to be set anew.
        l.startAgain();
        QCOMPARE(l.temp, 16);
        QVERIFY(l.learned.empty() && !l.started && !l.finished);
    }

    // The frame's records, an edit -> the setButtons body (only non-empty
    // lists, in the order insert, update, delete).
    void saveBody_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("body");
        const QString frame = QStringLiteral(
            R"([{"id":1,"name":"Power","frequency":38000,"data":"1, 2"},
               {"id":2,"name":"f_c_a_16","frequency":38000,"data":"3"},
               {"id":3,"name":"f_c_a_17","frequency":38000,"data":"4"}])");
        // Empty lists are left out altogether, so a frame without records gives an empty object,
        // not three empty lists.
        QTest::newRow("no records") << QStringLiteral("[]") << QString() << QStringLiteral("{}");
        // Untouched records are still sent as updates. Only "id" and "data" go along, not the name
        // or frequency.
        QTest::newRow("unchanged") << frame << QString()
                                   << QStringLiteral(R"({"update_list":[{"id":1,"data":"1, 2"},{"id":2,"data":"3"},{"id":3,"data":"4"}]})");
        // The new power code keeps id 1, so it is an update and not a delete plus an insert, but
        // it moves to the end of the list.
        QTest::newRow("power replaced is an update")
            << frame << QStringLiteral("power")
            << QStringLiteral(R"({"update_list":[{"id":2,"data":"3"},{"id":3,"data":"4"},{"id":1,"data":"9, 9"}]})");
        QTest::newRow("power deleted") << frame << QStringLiteral("deletePower")
                                       << QStringLiteral(R"({"update_list":[{"id":2,"data":"3"},{"id":3,"data":"4"}],"delete_list":[{"id":1}]})");
        // The learned f_c_a_16 takes over id 2 by its name. Nothing was learned for f_c_a_17, so
        // id 3 is deleted instead of keeping its old code.
        QTest::newRow("learned again with fewer")
            << frame << QStringLiteral("learn16")
            << QStringLiteral(R"({"update_list":[{"id":1,"data":"1, 2"},{"id":2,"data":"8"}],"delete_list":[{"id":3}]})");
        // A record without an id is an insert and carries its name and frequency as well as its
        // data.
        QTest::newRow("new combination inserted")
            << QStringLiteral("[]") << QStringLiteral("learnDry")
            << QStringLiteral(R"({"insert_list":[{"name":"t_d_1_16","frequency":38000,"data":"5"}]})");
    }
    void saveBody()
    {
        QFETCH(QString, initial);
        QFETCH(QString, edit);
        QFETCH(QString, body);
        IRACBrandEditorModel e(rcList(initial.toUtf8().constData()));
        if (edit == QLatin1String("power")) {
            // A stray code must not overwrite the power key: capture() takes one only while
            // capturingPower is set, and clears the flag once it has.
            QVERIFY(!e.capture({9, 9})); // not asked for
            e.capturingPower = true;
            QVERIFY(e.capture({9, 9}));
            QVERIFY(!e.capturingPower && e.hasPower());
        } else if (edit == QLatin1String("deletePower")) {
            e.removePower();
        } else if (edit == QLatin1String("learn16")) {
            // The arguments select a name prefix: false, Cool and Auto stand for f_c_a_, while
            // true, Dry and One stand for t_d_1_.
            QVERIFY(e.codeExists(false, ACMode::Cool, ACFan::Auto));
            e.applyLearned(false, ACMode::Cool, ACFan::Auto,
                           {Json{{"name", "f_c_a_16"}, {"frequency", 38000}, {"data", "8"}}});
        } else if (edit == QLatin1String("learnDry")) {
            QVERIFY(!e.codeExists(true, ACMode::Dry, ACFan::One));
            IRACBrandLearnerModel l(true, ACMode::Dry, ACFan::One);
            l.started = true;
            l.capture({5});
            // Uses the learner's own output, so the name and frequency in the expected insert are
            // the ones it generates.
            e.applyLearned(true, ACMode::Dry, ACFan::One, l.learned);
            QVERIFY(e.codeExists(true, ACMode::Dry, ACFan::One));
        }
        QCOMPARE(rcDump(e.saveBody()), body);
    }

    // The hand-taught wizard: 18 captures give two power codes and 17
    // temperature codes, temp[0] being the on code; a capture of the other
    // format files nothing and the step waits.
    void wizard()
    {
        URRemote r;
        ACRemoteWizard w;
        // Has to come before the first capture: it marks the remote as an air conditioner and sets
        // its view.
        ACRemoteWizard::prepare(r);
        QVERIFY(r.ac && r.viewType == urremote::kAirConditionerView);
        const Json raw = Json{{"isRaw", true}, {"freq", 36000}};
        // Before the fan speed: nothing filed, the format settles.
        QCOMPARE(w.capture(r, raw, {1}), ACRemoteWizard::Capture::NotFiled);
        // The remote stays at 38000 although the capture reported 36000.
        QCOMPARE(r.freq, 38000);
        // The first capture fixes the format even though its code is not filed, and later captures
        // are held to it.
        QVERIFY(r.formatFixed && r.isRaw);
        // Auto is turned down as a mode to teach; Heat is accepted.
        QVERIFY(!w.chooseMode(r, int(ACMode::Auto)));
        QVERIFY(w.chooseMode(r, int(ACMode::Heat)));
        QVERIFY(w.chooseFan(r, int(ACFan::Three)));
        QVERIFY(w.learning);
        // The format was fixed as raw, so this code is turned away. The step must stay at
        // PowerOff, or the next code would be filed one place too late.
        QCOMPARE(w.capture(r, Json{{"isRaw", false}}, {5}), ACRemoteWizard::Capture::FormatMismatch);
        QCOMPARE(w.step, LearnSteps::PowerOff);
        // Code 100 is power off. Code 101 is power on and also temp[0]; 102 to 117 fill temp[1] to
        // temp[16]. So 18 captures give 2 + 17 entries.
        for (int i = 0; i < 18; ++i)
            QCOMPARE(w.capture(r, raw, {100 + i}), ACRemoteWizard::Capture::Filed);
        QCOMPARE(w.step, LearnSteps::Save);
        QVERIFY(!w.learning);
        QCOMPARE(r.code->power.size(), std::size_t(2));
        QCOMPARE(r.code->temp.size(), std::size_t(17));
        QCOMPARE(r.code->temp[0], r.code->power[1]);
        QCOMPARE(r.code->temp[16], std::vector<int>{117});
        QCOMPARE(r.code->mode, int(ACMode::Heat));
        QCOMPARE(r.code->fan, int(ACFan::Three));
        // At the Save step a further code is ignored, so the finished set cannot grow.
        QCOMPARE(w.capture(r, raw, {1}), ACRemoteWizard::Capture::NotFiled);
    }

    // Against the cloud emulator: the fixture's lists, the failure modes,
    // the request paths and queries, and saves that need "msg" "ok".
    void cloudCalls()
    {
        CloudSession cloud;
        QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
        QVERIFY(cloud.signIn());
        using O = remote_code_cloud::Outcome;
        // Turns a callback call into a value by running the event loop until the reply arrives,
        // for at most 10 seconds. An empty result means no reply came, so callers test it before
        // looking at the outcome.
        const auto read = [](auto call) {
            std::optional<std::pair<O, Json>> got;
            call([&](O o, const Json &r) { got = std::make_pair(o, r); });
            (void)QTest::qWaitFor([&] { return got.has_value(); }, 10000);
            return got;
        };
        auto devices = read([&](auto done) { remote_code_cloud::getDevices(cloud.session(), nullptr, done); });
        QVERIFY(devices && devices->first == O::Ok);
        QCOMPARE(devices->second["devices"].size(), std::size_t(3));
        auto refused = read([&](auto done) { remote_code_cloud::getBrands(cloud.session(), nullptr, 5, done); });
        QVERIFY(refused && refused->first == O::Refused);

        // The tester on the air-conditioner brand.
        IRBrandTester t(Json{{"id", 12}, {"name", "Frosta"}, {"device_id", 9}});
        bool loaded = false;
        t.getFrames(cloud.session(), [&] { loaded = true; });
        // The flag is set before the call returns, while the reply can only come once the event
        // loop runs.
        QVERIFY(t.loading);
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 10000));
        QVERIFY(!t.loading);
        QCOMPARE(t.frameId(), 31);
        QCOMPARE(t.currentTestButtons().size(), std::size_t(2));
        const std::optional<Json> line = cloud.lastRequest(QStringLiteral("/api/remotes/getFrames"));
        QVERIFY(line);
        // The emulator logs every query value as a list, hence ["12"] here and plain "11" in the
        // query test above.
        QCOMPARE(rcDump((*line)["query"]),
                 QStringLiteral(R"({"brand_id":["12"],"power_off":["Power"],"power_on":["f_c_a_16"]})"));
        std::optional<bool> fetched;
        t.getButtons(cloud.session(), [&](bool ok) { fetched = ok; });
        QVERIFY(QTest::qWaitFor([&] { return fetched.has_value(); }, 10000));
        QVERIFY(*fetched);
        QCOMPARE(t.buttons.size(), std::size_t(18));
        // Copied because t.buttons is cleared and refilled below, while the editor later needs the
        // full set of 18.
        const std::vector<Json> frameButtons = t.buttons;

        // A failed button fetch (the fixture's broken frame) is no success.
        IRBrandTester broken(Json{{"id", 13}, {"name", "Brokenco"}, {"device_id", 1}});
        loaded = false;
        broken.getFrames(cloud.session(), [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 10000));
        fetched.reset();
        broken.getButtons(cloud.session(), [&](bool ok) { fetched = ok; });
        QVERIFY(QTest::qWaitFor([&] { return fetched.has_value(); }, 10000));
        QVERIFY(!*fetched);
        // A failure must also end the loading state, not only skip the buttons.
        QVERIFY(!broken.loading && broken.buttons.empty());
        // ... and neither is an "ok"-less reply with a list.
        QVERIFY(cloud.emulator.override(QStringLiteral("/api/remotes/getButtons"), 200,
                                        rcJson(R"({"msg":"error","buttons":[{"id":1}]})")));
        fetched.reset();
        // Emptied first, so that the check below shows nothing was taken from the refused reply
        // rather than finding the old buttons.
        t.buttons.clear();
        t.getButtons(cloud.session(), [&](bool ok) { fetched = ok; });
        QVERIFY(QTest::qWaitFor([&] { return fetched.has_value(); }, 10000));
        QVERIFY(!*fetched);
        QVERIFY(t.buttons.empty());

        // Renaming sends brand and frame as the path; a non-"ok" reply is not saved.
        IRBrandTester tv(Json{{"id", 11}, {"name", "Tela"}, {"device_id", 1}});
        loaded = false;
        tv.getFrames(cloud.session(), [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 10000));
        QCOMPARE(cloud.lastRequest(QStringLiteral("/api/remotes/getFrames")).value()["query"].contains("power_on"),
                 false);
        // Index 1 is the frame with id 22, which gives the path 11/22 and the counter 2 checked
        // below.
        QVERIFY(tv.gotoFrame(1));
        std::optional<bool> saved;
        tv.renameFrame(cloud.session(), QStringLiteral("TL-2"), [&](bool s) { saved = s; });
        QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }, 10000));
        QVERIFY(*saved);
        QCOMPARE(QString::fromStdString(tv.frame.value()["name"].get<std::string>()), QStringLiteral("TL-2"));
        QCOMPARE(tv.frameNumber, 2);
        QVERIFY(cloud.lastRequest(QStringLiteral("/api/remotes/setFrame/11/22")));
        QVERIFY(cloud.emulator.override(QStringLiteral("/api/remotes/setFrame/11/22"), 200, rcJson(R"({"msg":"no"})")));
        saved.reset();
        // Counted before the refused rename: a successful one reloads the frames, a refused one
        // must not ask for them.
        const int framesAsked = cloud.requestCount(QStringLiteral("/api/remotes/getFrames"));
        tv.renameFrame(cloud.session(), QStringLiteral("TL-3"), [&](bool s) { saved = s; });
        QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }, 10000));
        QVERIFY(!*saved);
        QCOMPARE(cloud.requestCount(QStringLiteral("/api/remotes/getFrames")), framesAsked); // no reload

        // Editing access, then setButtons with a JSON body; a refusal is not saved.
        saved.reset();
        t.setEditingAccess(cloud.session(), true, [&](bool s) { saved = s; });
        QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }, 10000));
        QVERIFY(*saved && t.editingEnabled(QDateTime::currentDateTime()));
        // The 18 records are "Power" and 17 codes of this combination. Removing it gives a body
        // with 17 deletes and one update.
        IRACBrandEditorModel editor(frameButtons);
        editor.removeCombination(false, ACMode::Cool, ACFan::Auto);
        saved.reset();
        remote_code_cloud::setButtons(cloud.session(), nullptr, 31, editor.saveBody(), [&](bool s) { saved = s; });
        QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }, 10000));
        QVERIFY(*saved);
        const std::optional<Json> put = cloud.lastRequest(QStringLiteral("/api/remotes/setButtons/31"));
        QVERIFY(put);
        // saveBody() is called again to compare, so building the body must not change the editor's
        // records.
        QCOMPARE(rcDump((*put)["json"]), rcDump(editor.saveBody()));
        QVERIFY(!(*put)["json"].contains("insert_list") && (*put)["json"].contains("delete_list"));
        QVERIFY(cloud.emulator.override(QStringLiteral("/api/remotes/setButtons/31"), 200, rcJson(R"({"msg":"later"})")));
        saved.reset();
        remote_code_cloud::setButtons(cloud.session(), nullptr, 31, editor.saveBody(), [&](bool s) { saved = s; });
        QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }, 10000));
        QVERIFY(!*saved);
        fetched.reset();
        t.getButtons(cloud.session(), [&](bool ok) { fetched = ok; });
        QVERIFY(QTest::qWaitFor([&] { return fetched.has_value(); }, 10000));
        // Reading back shows the first save reached the stored frame: 18 buttons less 17 deleted
        // leave one.
        QCOMPARE(t.buttons.size(), std::size_t(1)); // only "Power" is left

        // A reply after the tester is gone is dropped: a later call's reply
        // arrives, the earlier one never reaches its callback.
        auto gone = std::make_unique<IRBrandTester>(Json{{"id", 11}, {"device_id", 1}});
        bool called = false;
        gone->getFrames(cloud.session(), [&] { called = true; });
        // Destroyed before the event loop has run again, so the request is still open when its
        // owner disappears.
        gone.reset();
        IRBrandTester later(Json{{"id", 11}, {"device_id", 1}});
        loaded = false;
        later.getFrames(cloud.session(), [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return cloud.requestCount(QStringLiteral("/api/remotes/getFrames")) >= 2; }, 10000));
        // Lets events that are already queued run, so a late callback would have set the flag
        // before it is checked.
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }
};

// Runs with a QCoreApplication: the waits need an event loop, but no display.
QTEST_GUILESS_MAIN(TestRemoteCodeCloud)
#include "tst_remote_code_cloud.moc"
