// The dialog frames, pickers and the switched light's tile and dialog drawn
// offscreen in Persian and English: the header and the tile marks follow the
// rules of each language, and the pictures are kept for a look.

#include "models/building.h"
#include "models/item.h"
#include "toolkit/dialog_host.h"
#include "support/fast_animations.h"
#include "support/kind_fixture.h"
#include "support/render_check.h"

#include "toolkit/theme.h"
#include "toolkit/view_parts.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>

#include <optional>

namespace {

QString testFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/dialogs/") + name).toString();
}

// An item of the newest open dialog, searched through the visual tree.
QQuickItem *inDialog(const char *name) { return RenderCheck::inNewestDialog(QString::fromLatin1(name)); }

} // namespace

class TestDialogsRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tiles_data();
    void tiles();
    void swlDialog_data();
    void swlDialog();
    void pickers_data();
    void pickers();
    void renderWaitsForTheOpeningFade_data();
    void renderWaitsForTheOpeningFade();
    void dialogHidesThePage_data();
    void dialogHidesThePage();
    void dialogsDrawWithoutBindingLoops_data();
    void dialogsDrawWithoutBindingLoops();
    void headerBarBesideTitle_data();
    void headerBarBesideTitle();

private:
    std::optional<KindFixture> m_f;
    // Each dialog is drawn once its opening fade is over: only that end is
    // looked at, so the fades run ten times as fast.
    std::optional<FastAnimations> m_animations;
};

void TestDialogsRender::initTestCase()
{
    m_animations.emplace(10);
    m_f.emplace(7);
    m_f->addItem(ItemTypes::SW_LIGHT, 12, 0, std::nullopt, QStringLiteral("چراغ سالن"));
    m_f->addItem(ItemTypes::SW_LIGHT, 13, 0, std::nullopt, QStringLiteral("Desk"));
    m_f->building->findItem(12)->onUpdateItem(Json{{"st", 1}});
    m_f->building->scenarioMode = true;
    m_f->building->currentScenario.packets = {Json{{"id", 13}, {"com", 2}, {"st", 1}}};
}

void TestDialogsRender::cleanupTestCase()
{
    m_f.reset();
    m_animations.reset();
}

void TestDialogsRender::tiles_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("fa") << "fa";
    QTest::newRow("en") << "en";
}

void TestDialogsRender::tiles()
{
    QFETCH(QString, language);
    RenderCheck rc;
    QQuickItem *root = rc.render(testFile("RenderSwlTiles.qml"), {520, 300}, language, true,
                                 RenderCheck::outputPath("swl_tiles_" + language + ".png"));
    QVERIFY2(root, qPrintable(rc.error()));
    QQuickItem *on = rc.find("tileOn");
    QQuickItem *off = rc.find("tileOff");
    QVERIFY(on && off);
    // The row follows the reading direction: in Persian the first tile is on the right.
    QCOMPARE(RenderCheck::sceneCenter(on).x() > RenderCheck::sceneCenter(off).x(), language == "fa");
    QCOMPARE(on->findChild<QQuickItem *>("swlLamp")->property("name").toString(), QStringLiteral("LampOn"));
    QCOMPARE(off->findChild<QQuickItem *>("swlLamp")->property("name").toString(), QStringLiteral("LampOff"));
    // The recorded tile carries its remove button at the physical top right.
    QQuickItem *remove = off->findChild<QQuickItem *>("tileRemoveButton");
    QVERIFY(remove && remove->isVisible());
    QVERIFY(qAbs(RenderCheck::sceneCenter(remove).x() - (RenderCheck::sceneCenter(off).x() + 50)) < 1);
    QVERIFY(!on->findChild<QQuickItem *>("tileRemoveButton")->isVisible());
}

void TestDialogsRender::swlDialog_data() { tiles_data(); }

void TestDialogsRender::swlDialog()
{
    QFETCH(QString, language);
    RenderCheck rc;
    QQuickItem *root = rc.render(testFile("RenderSwlDialog.qml"), {900, 650}, language, true);
    QVERIFY2(root, qPrintable(rc.error()));
    QVERIFY(QTest::qWaitFor([] { return inDialog("dialogCloseButton") != nullptr; }, 5000));
    QVERIFY(rc.settle());
    QQuickItem *close = inDialog("dialogCloseButton");
    QQuickItem *title = inDialog("dialogTitle");
    QQuickItem *rename = inDialog("renameButton");
    QVERIFY(close && title && rename);
    QCOMPARE(title->property("text").toString(), QStringLiteral("چراغ سالن"));
    // In Persian the close button is at the right and the rename button at the left.
    const bool rtl = language == "fa";
    QCOMPARE(RenderCheck::sceneCenter(close).x() > RenderCheck::sceneCenter(title).x(), rtl);
    QCOMPARE(RenderCheck::sceneCenter(rename).x() < RenderCheck::sceneCenter(title).x(), rtl);
    QVERIFY(rc.image().save(RenderCheck::outputPath("swl_dialog_" + language + ".png")));
}

void TestDialogsRender::pickers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    for (const char *lang : {"fa", "en"}) {
        QTest::addRow("confirmation %s", lang) << lang << "RenderConfirmation.qml";
        QTest::addRow("time picker %s", lang) << lang << "RenderTimePicker.qml";
    }
}

void TestDialogsRender::pickers()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    RenderCheck rc;
    QQuickItem *root = rc.render(testFile(file.toLatin1().constData()), {900, 650}, language, true);
    QVERIFY2(root, qPrintable(rc.error()));
    QVERIFY(QTest::qWaitFor([] { return !RenderCheck::views().dialogs().openDialogs().isEmpty(); }, 5000));
    QVERIFY(rc.settle());
    const QString name = file.section('.', 0, 0).mid(6).toLower();
    QVERIFY(rc.image().save(RenderCheck::outputPath("dialog_" + name + "_" + language + ".png")));
    if (file == "RenderTimePicker.qml") {
        // Day stays the leftmost wheel in every language.
        QQuickItem *day = inDialog("timeWheel_day");
        QQuickItem *ms = inDialog("timeWheel_ms");
        QVERIFY(day && ms);
        QVERIFY(RenderCheck::sceneCenter(day).x() < RenderCheck::sceneCenter(ms).x());
    } else {
        QQuickItem *cancel = inDialog("confirmationCancel");
        QQuickItem *ok = inDialog("confirmationOk");
        QVERIFY(cancel && ok);
        QCOMPARE(RenderCheck::sceneCenter(cancel).x() > RenderCheck::sceneCenter(ok).x(), language == "fa");
    }
}

void TestDialogsRender::renderWaitsForTheOpeningFade_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"ConfirmationDialog", "NumberPickerDialog", "TwoButtonsDialog"})
        QTest::newRow(type) << type;
}

// A popup drawn before its opening transition ends shows faded, shrunk
// colours: the render (and every settle) waits until it is fully open, also
// for a popup that is the view itself and belongs to no object of the window.
void TestDialogsRender::renderWaitsForTheOpeningFade()
{
    QFETCH(QString, type);
    RenderCheck rc;
    QVERIFY2(rc.render(type, {900, 650}, "en", true), qPrintable(rc.error()));
    QObject *popup = rc.rootObject();
    QVERIFY(popup && popup->inherits("QQuickPopup"));
    QVERIFY(popup->property("opened").toBool());
    QCOMPARE(popup->property("opacity").toDouble(), 1.0);
    QCOMPARE(popup->property("scale").toDouble(), 1.0);
}

void TestDialogsRender::dialogHidesThePage_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

// Inside its edge line the light panel is the dialog background itself,
// whatever colour the page under it has.
void TestDialogsRender::dialogHidesThePage()
{
    QFETCH(bool, dark);
    RenderCheck rc;
    QQuickItem *root = rc.render(testFile("RenderSwlDialogOverColour.qml"), {900, 650}, "en", dark);
    QVERIFY2(root, qPrintable(rc.error()));
    QVERIFY(QTest::qWaitFor([] { return inDialog("dialogCloseButton") != nullptr; }, 5000));
    QVERIFY(rc.settle());
    QObject *dialog = RenderCheck::views().dialogs().openDialogs().constLast();
    auto *panel = qvariant_cast<QQuickItem *>(dialog->property("background"));
    QVERIFY(panel);
    const QColor expected = RenderCheck::views().theme().dialogBackground();
    QCOMPARE(expected.alpha(), 255);
    if (dark) {
        // The dark panel keeps its trace of the blurred page behind.
        QCOMPARE(qRound(panel->property("color").value<QColor>().alphaF() * 100), 70);
        return;
    }
    const QImage image = rc.image();
    const qreal ratio = image.width() / qreal(rc.window()->width());
    const qreal w = panel->width(), h = panel->height();
    // Beside the content's margins: left and right edges, bottom middle.
    for (const QPointF at : {QPointF(4, h / 2), QPointF(w - 4, h / 2), QPointF(w / 2, h - 4)}) {
        const QPointF p = panel->mapToScene(at) * ratio;
        const QColor seen = image.pixelColor(p.toPoint());
        const int difference = qMax(qAbs(seen.red() - expected.red()),
                                    qMax(qAbs(seen.green() - expected.green()), qAbs(seen.blue() - expected.blue())));
        QVERIFY2(difference <= 2, qPrintable(QStringLiteral("at %1,%2: %3, not the dialog background %4")
                                                 .arg(at.x()).arg(at.y()).arg(seen.name(), expected.name())));
    }
}

void TestDialogsRender::dialogsDrawWithoutBindingLoops_data()
{
    QTest::addColumn<QString>("type");
    std::set<QString> names;
    QDirIterator it(QStringLiteral(":/Quorvel"), {QStringLiteral("*Dialog.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.insert(QFileInfo(it.next()).completeBaseName());
    QVERIFY(names.size() > 50);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// A frame whose size and content size each other redraws until the engine
// gives up with a binding-loop warning: every dialog is drawn bare, then
// replaced by the next view as its window goes (its sizes fall to nothing).
void TestDialogsRender::dialogsDrawWithoutBindingLoops()
{
    QFETCH(QString, type);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
    // Opened by the host over a page, as the views open it.
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("Page.qml")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                              "    Component { id: dialog; %1 {} }\n"
                              "    Component.onCompleted: DialogHost.show(dialog, root)\n}\n")
                   .arg(type)
                   .toUtf8());
    page.close();
    RenderCheck rc;
    if (!rc.render(QUrl::fromLocalFile(page.fileName()).toString(), {900, 650}, "en", true))
        QSKIP(qPrintable(QStringLiteral("not drawn without its properties: ") + rc.error()));
    QVERIFY2(rc.render(testFile("RenderConfirmation.qml"), {900, 650}, "en", true), qPrintable(rc.error()));
}

void TestDialogsRender::headerBarBesideTitle_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("language");
    for (const char *lang : {"fa", "en"}) {
        QTest::addRow("settings %s", lang) << "BuildingSettingsDialog" << lang;
        QTest::addRow("rename %s", lang) << "RenameDialog" << lang;
    }
}

// The controls a dialog hands its header's bar learn their width only as
// they are placed, after the header was first laid out: the header makes
// room for them beside the title instead of leaving them over the title and
// the close button.
void TestDialogsRender::headerBarBesideTitle()
{
    QFETCH(QString, type);
    QFETCH(QString, language);
    RenderCheck rc;
    QVERIFY2(rc.render(type, {900, 650}, language, true), qPrintable(rc.error()));
    QVERIFY(rc.settle());
    QObject *popup = rc.rootObject();
    QQuickItem *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    QVERIFY(content);
    QQuickItem *bar = content->findChild<QQuickItem *>(QStringLiteral("dialogLeftBar"));
    QQuickItem *title = content->findChild<QQuickItem *>(QStringLiteral("dialogTitle"));
    QVERIFY(bar && title);
    QVERIFY(bar->width() > 0);
    const QRectF b = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    const QRectF t = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
    QVERIFY2(b.left() >= t.right() - 0.5 || b.right() <= t.left() + 0.5,
             qPrintable(QStringLiteral("bar %1..%2, title %3..%4").arg(b.left()).arg(b.right()).arg(t.left()).arg(t.right())));
    QCOMPARE(b.center().x() < t.center().x(), language == "fa");
}

QTEST_MAIN(TestDialogsRender)
#include "tst_dialogs_render.moc"
