// The floor-plan cache against the cloud emulator: a plan is fetched once into
// the documents folder and then served from there, a broken cached plan is
// fetched again, and a plan that cannot be had becomes the NoPlan picture.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/building_background/building_background_io.h"
#include "classes/images_list.h"
#include "constants/app_config.h"
#include "models/floor.h"
#include "support/cloud_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The smallest PNG there is: its signature and an empty header chunk are enough for the cache.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24, '\0');

BuildingBackgroundIO::Picture plan(AccountServices &account, const Floor &floor)
{
    bool done = false;
    BuildingBackgroundIO::Picture result;
    building_background::createClient(account)->getImage(floor, [&](const BuildingBackgroundIO::Picture &p) {
        result = p;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("no answer from the plan cache");
    return result;
}

int planRequests(CloudEmulatorProcess &emu)
{
    int n = 0;
    for (const Json &line : emu.requestLog())
        if (line.value("endpoint", Json()).is_string() && line["endpoint"] == "displayImage")
            ++n;
    return n;
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestFloorPlanCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_docs.isValid());
        QVERIFY2(m_session.start(), qPrintable(m_session.emulator.errorString()));
        QVERIFY(m_session.signIn());
        m_session.session().settings().documentsDir = m_docs.path();
        write(m_session.emulator.dataDir() + "/images/plan-ground.png", kPng);
    }

    void cachedInDocuments()
    {
        Floor floor;
        floor.id = 101;
        floor.image = "plan-ground.png";
        const QString cached = m_docs.path() + "/plan-ground.png";

        auto first = plan(m_session.session(), floor);
        QVERIFY(!first.noPlan);
        QCOMPARE(first.path, cached);
        QVERIFY(QFileInfo::exists(cached));
        QTRY_COMPARE(planRequests(m_session.emulator), 1);

        // Already cached: no network at all.
        auto second = plan(m_session.session(), floor);
        QCOMPARE(second.path, cached);
        QCOMPARE(planRequests(m_session.emulator), 1);

        // Deleted: the next request downloads it again.
        QVERIFY(QFile::remove(cached));
        QCOMPARE(plan(m_session.session(), floor).path, cached);
        QTRY_COMPARE(planRequests(m_session.emulator), 2);

        // A broken cached file is dropped and fetched once more.
        write(cached, "not a picture");
        QCOMPARE(plan(m_session.session(), floor).path, cached);
        QTRY_COMPARE(planRequests(m_session.emulator), 3);
        QFile f(cached);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kPng);
    }

    void noPlanWhenMissing()
    {
        Floor floor;
        floor.id = 101;
        floor.image = "missing.png"; // the server answers 404
        auto p = plan(m_session.session(), floor);
        QVERIFY(p.noPlan);
        QCOMPARE(p.path, imagePath(ImagesList::NoPlan));
        QVERIFY(!QFileInfo::exists(m_docs.path() + "/missing.png"));
    }

    // A plan name from the server that would lead out of the cache folder is
    // not fetched and not written.
    void planNameCannotLeaveTheCache()
    {
        const int before = planRequests(m_session.emulator);
        Floor floor;
        floor.id = 101;
        floor.image = "../plan-ground.png";
        QVERIFY(plan(m_session.session(), floor).noPlan);
        QCOMPARE(planRequests(m_session.emulator), before);
        QVERIFY(!QFileInfo::exists(QFileInfo(m_docs.path()).absolutePath() + "/plan-ground.png"));
    }

    void cleanupTestCase() { m_session.session().settings().reset(); }

private:
    QTemporaryDir m_docs;
    CloudSession m_session;
};

QTEST_GUILESS_MAIN(TestFloorPlanCache)
#include "tst_floor_plan_cache.moc"
