// The picture a camera panel shows where a player would draw: the camera's
// kind (a DVR's, an NVR's, else a single camera's), as the region dialog asks
// for it by link and as the add-camera dialog lists the kinds.

#include "core/models/model_fixture.h"
#include "models/user.h"
#include "items/camera_tab_model.h"
#include "services/auth.h"

#include <QTest>

#include <memory>
#include "services/session.h"
#include "support/test_session.h"

class TestCameraPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void byKind_data()
    {
        QTest::addColumn<QString>("kind"); // the type of the front door's camera
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("picture");
        QTest::newRow("NVR") << "NVR" << 501 << "NVR";
        QTest::newRow("DVR") << "DVR" << 501 << "DVR";
        QTest::newRow("single camera") << "camera" << 501 << "Cctv";
        QTest::newRow("no such link") << "NVR" << 999 << "Cctv";
    }
    void byKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, link);
        QFETCH(QString, picture);
        Json record = model_fixture::account();
        record["cameraTypes"][0]["type"] = kind.toStdString();
        currentSession().auth().setUser(User::fromJson(record));

        CameraTabModel cameras(currentSession());
        cameras.setBuildingId(1);
        QCOMPARE(cameras.linkCameraPicture(link), picture);
        // The add-camera dialog's list of kinds shows the same picture.
        if (link == 501) {
            KeyedListModel *types = cameras.types();
            QCOMPARE(types->value(0, QStringLiteral("picture")).toString(), picture);
        }
        currentSession().auth().setUser(nullptr);
    }

private:
    TestSession m_session;
};

QTEST_MAIN(TestCameraPictures)
#include "tst_camera_pictures.moc"
