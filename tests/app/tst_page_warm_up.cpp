// Compiling ahead: a tile type compiled ahead is the one later tiles are made
// from (compiled once), a tile wanted while its compiling is under way is
// there at once, ready, and a page's warm-up goes through the page and every
// tile type it was given, one at a time, then says so once.

#include "classes/navigator.h"
#include "constants/routes.h"
#include "shell/app_setup.h"
#include "items/kind_views.h"
#include "shell/page_warm_up.h"
#include "support/render_check.h"
#include "toolkit/pictures.h"

#include <QQuickWindow>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Tile types of the kind table, in its order, each once.
QStringList tileTypes()
{
    QStringList types;
    for (const KindView &row : KindViews::rows())
        if (!row.tile.isEmpty() && !types.contains(row.tile))
            types.append(row.tile);
    return types;
}

// The tile of a tile type, asked for as a page asks (by a kind of that type).
QQmlComponent *tileOf(KindViews &views, const QString &type)
{
    for (const KindView &row : KindViews::rows())
        if (row.tile == type)
            return views.tile(itemTypesName(row.kind));
    return nullptr;
}

} // namespace

class TestPageWarmUp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void compiledAheadIsTheTile();
    void tileWantedWhileCompiling();
    void warmUpGoesThroughPageAndTiles_data();
    void warmUpGoesThroughPageAndTiles();
    void clientStartsOnTheDashboardOnly();

private:
    RenderCheck m_rc; // the module and a session of the test's own, as any view test has them
    // A fresh engine: nothing of the module is compiled in it yet.
    std::unique_ptr<QQmlEngine> m_engine;
    KindViews *m_views = nullptr;
};

void TestPageWarmUp::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    appsetup::configureEngine(m_engine.get());
    // The module's types come with its first import.
    QQmlComponent importer(m_engine.get());
    importer.setData("import QtQml\nimport Quorvel\nQtObject {}\n", QUrl(QStringLiteral("qrc:/warm_up_test/Importer.qml")));
    QVERIFY2(importer.isReady(), qPrintable(importer.errorString()));
    m_views = m_engine->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    QVERIFY(m_views);
    QVERIFY(tileTypes().size() > 3);
}

void TestPageWarmUp::cleanup()
{
    m_views = nullptr;
    m_engine.reset();
}

void TestPageWarmUp::compiledAheadIsTheTile()
{
    const QString type = tileTypes().at(0);
    QQmlComponent *ahead = m_views->compileAhead(type);
    QVERIFY(ahead);
    // Known now: not started a second time.
    QVERIFY(!m_views->compileAhead(type));
    QVERIFY(QTest::qWaitFor([ahead] { return !ahead->isLoading(); }, 10000));
    QVERIFY2(ahead->isReady(), qPrintable(ahead->errorString()));
    QCOMPARE(tileOf(*m_views, type), ahead);
    QCOMPARE(tileOf(*m_views, type), ahead);
}

void TestPageWarmUp::tileWantedWhileCompiling()
{
    const QString type = tileTypes().at(1);
    QPointer<QQmlComponent> ahead = m_views->compileAhead(type);
    QVERIFY(ahead);
    // Usually still on the loader thread here; on a loaded machine it may be
    // done already, and the tile must come out the same either way.
    if (!ahead->isLoading())
        qInfo("the ahead compile finished before the tile was wanted");
    QQmlComponent *tile = tileOf(*m_views, type);
    QVERIFY(tile);
    QVERIFY2(tile->isReady(), qPrintable(tile->errorString()));
    std::unique_ptr<QObject> made(tile->create());
    QVERIFY2(made, qPrintable(tile->errorString()));
    QCOMPARE(tileOf(*m_views, type), tile);
    // Once done, the component that was compiling ahead changes nothing.
    QTest::qWait(50);
    QCOMPARE(tileOf(*m_views, type), tile);
}

void TestPageWarmUp::warmUpGoesThroughPageAndTiles_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("tileWantedMeanwhile");
    const QString building = QStringLiteral("qrc:/Quorvel/building/BuildingPage.qml");
    QTest::newRow("page and tiles") << building << false;
    QTest::newRow("a tile wanted meanwhile") << building << true;
    QTest::newRow("tiles only") << QString() << false;
}

void TestPageWarmUp::warmUpGoesThroughPageAndTiles()
{
    QFETCH(QString, page);
    QFETCH(bool, tileWantedMeanwhile);
    const QStringList types = tileTypes().mid(0, 4);
    PageWarmUp warmUp(*m_engine, *m_views, QUrl(page), types);
    // A file the page loads by its address is compiled after it.
    const QUrl bar(QStringLiteral("qrc:/Quorvel/widgets/FlowMenu.qml"));
    if (!page.isEmpty())
        warmUp.alsoCompile(bar);
    QSignalSpy done(&warmUp, &PageWarmUp::done);
    QVERIFY(!warmUp.isStarted());
    warmUp.start();
    warmUp.start();
    QVERIFY(warmUp.isStarted());
    QVERIFY(!warmUp.isDone());
    QCOMPARE(warmUp.pending(), int(types.size()) + (page.isEmpty() ? 0 : 2));
    QQmlComponent *wanted = nullptr;
    if (tileWantedMeanwhile) {
        wanted = tileOf(*m_views, types.last());
        QVERIFY(wanted && wanted->isReady());
    }
    QVERIFY(done.wait(20000));
    QVERIFY(warmUp.isDone());
    QCOMPARE(warmUp.pending(), 0);
    for (const QString &type : types) {
        QQmlComponent *tile = tileOf(*m_views, type);
        QVERIFY2(tile && tile->isReady(), qPrintable(type));
        QVERIFY(!m_views->compileAhead(type));
    }
    if (wanted)
        QCOMPARE(tileOf(*m_views, types.last()), wanted);
    // The page's types are in the engine: a component of the page is ready
    // as soon as it is made.
    if (!page.isEmpty())
        for (const QUrl &file : {QUrl(page), bar}) {
            QQmlComponent again(m_engine.get());
            again.loadUrl(file, QQmlComponent::Asynchronous);
            QVERIFY2(again.isReady(), qPrintable(file.toString() + again.errorString()));
        }
    // The kinds' pictures are read: their first drawing only draws.
    auto *provider = dynamic_cast<PictureProvider *>(m_engine->imageProvider(QString::fromLatin1(Pictures::providerId)));
    QVERIFY(provider);
    for (const KindView &row : KindViews::rows())
        for (const QString &name : row.pictures())
            QVERIFY2(provider->holdsDrawing(Pictures::iconPath(name)), qPrintable(name));
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
}

// Signed out (or on any other page) nothing compiles ahead; on the dashboard
// the warm-up starts once the window has drawn a frame, and only once.
void TestPageWarmUp::clientStartsOnTheDashboardOnly()
{
    QQuickWindow window;
    window.resize(320, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Navigator navigator;
    const auto frame = [&window] {
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        return swapped.wait(5000);
    };
    std::unique_ptr<PageWarmUp> warmUp = PageWarmUp::onDashboard(
        *m_engine, window, navigator, QUrl(QStringLiteral("qrc:/Quorvel/building/BuildingPage.qml")));
    QVERIFY(warmUp);
    QSignalSpy done(warmUp.get(), &PageWarmUp::done);
    QVERIFY(frame());
    QTest::qWait(20);
    QVERIFY(!warmUp->isStarted());
    QVERIFY(navigator.replaceAll(routes::building));
    QVERIFY(frame());
    QTest::qWait(20);
    QVERIFY(!warmUp->isStarted());

    QVERIFY(navigator.replaceAll(routes::dashboard));
    QVERIFY(!warmUp->isStarted()); // the dashboard's frame first
    QVERIFY(frame());
    QVERIFY(QTest::qWaitFor([&] { return warmUp->isStarted(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return warmUp->isDone(); }, 30000));
    // Leaving and coming back changes nothing.
    QVERIFY(navigator.replaceAll(routes::building));
    QVERIFY(navigator.replaceAll(routes::dashboard));
    QVERIFY(frame());
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
    QVERIFY(warmUp->isDone());
}

QTEST_MAIN(TestPageWarmUp)
#include "tst_page_warm_up.moc"
