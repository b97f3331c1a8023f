/*
 * Checks the mapping between picture values and their names in both directions, and the asset path
 * built from a name. One test walks through the complete range of values, while data rows try
 * single names, including near misses that must not be found. Values outside the range are
 * expected to give empty strings, and unknown names an empty optional.
 */
#include "classes/images_list.h"

#include <QSet>
#include <QTest>

class TestImagesList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyValueRoundTrips();
    void lookupByName_data();
    void lookupByName();
    void paths_data();
    void paths();
    void outsideTheList();
};

void TestImagesList::everyValueRoundTrips()
{
    // The number is written out on purpose: adding or removing a picture fails here until this
    // count, and any fixed position below that moved, is adjusted.
    QCOMPARE(kImagesListCount, 234);
    // Collects the names so far. Two values sharing one name would make the lookup by name
    // ambiguous, so a repeat fails at once.
    QSet<QString> seen;
    for (int i = 0; i < kImagesListCount; ++i) {
        const auto image = static_cast<ImagesList>(i);
        const QString name = imagesListName(image);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
        QCOMPARE(imagesListFromName(name), std::optional<ImagesList>(image));
    }
}

void TestImagesList::lookupByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position"); // -1: not a picture

    QTest::newRow("first") << "Cancel" << 0;
    QTest::newRow("no plan") << "NoPlan" << int(ImagesList::NoPlan);
    // The last position is one less than the count: 234 pictures are numbered 0 to 233.
    QTest::newRow("last") << "VolumeHigh" << 233;
    QTest::newRow("composed shutter step") << QStringLiteral("Curtain_H_%1").arg(3)
                                           << int(ImagesList::Curtain_H_3);
    QTest::newRow("last vertical shutter step") << "Curtain_V_7" << int(ImagesList::Curtain_V_7);
    QTest::newRow("spelling kept") << "AmplifireOn" << int(ImagesList::AmplifireOn);
    QTest::newRow("upper-case name") << "DVR" << int(ImagesList::DVR);
    QTest::newRow("last") << "StartButton" << 207;
    // Fitting the naming pattern is not enough: Curtain_V_7 is a picture, but the horizontal steps
    // do not include 6.
    QTest::newRow("step beyond the shutter pictures") << "Curtain_H_6" << -1;
    // From here on the rows show that a name must match exactly: letter case, a file ending and
    // surrounding blanks are not forgiven.
    QTest::newRow("case differs") << "curtain_h_3" << -1;
    QTest::newRow("case differs 2") << "noplan" << -1;
    QTest::newRow("file name, not a name") << "NoPlan.png" << -1;
    QTest::newRow("blank around") << " NoPlan" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestImagesList::lookupByName()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    const auto found = imagesListFromName(name);
    // Rows with -1 expect an empty optional, so there is no value to compare and the test ends
    // here.
    if (position < 0) {
        QVERIFY(!found.has_value());
        return;
    }
    QVERIFY(found.has_value());
    QCOMPARE(int(*found), position);
    QCOMPARE(imagesListName(*found), name);
}

void TestImagesList::paths_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("path");
    QTest::newRow("no plan") << int(ImagesList::NoPlan) << "assets/images/NoPlan.png";
    QTest::newRow("logo") << int(ImagesList::Logo) << "assets/images/Logo.png";
    QTest::newRow("underscores") << int(ImagesList::Door_V_6) << "assets/images/Door_V_6.png";
    QTest::newRow("ios") << int(ImagesList::IOS_2) << "assets/images/IOS_2.png";
}

void TestImagesList::paths()
{
    QFETCH(int, image);
    QFETCH(QString, path);
    QCOMPARE(imagePath(static_cast<ImagesList>(image)), path);
}

void TestImagesList::outsideTheList()
{
    // The count itself is the first number past the end and -1 the last one before the start, so
    // both edges of the range are tried.
    QCOMPARE(imagesListName(static_cast<ImagesList>(kImagesListCount)), QString());
    QCOMPARE(imagesListName(static_cast<ImagesList>(-1)), QString());
    QCOMPARE(imagePath(static_cast<ImagesList>(kImagesListCount)), QString());
}

QTEST_GUILESS_MAIN(TestImagesList)
#include "tst_images_list.moc"
