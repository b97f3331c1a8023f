// Views name the theme's roles, never colour literals: a hex colour written
// into a QML file of the module is the same in the dark and the light palette
// and drifts from every other view that means the same. Every module file is
// read (new files included); a literal fails with its file and line unless
// the file is on the short list below with its reason. The converted views
// are also rendered in both palettes to see their colours follow.

#include "qml/dialog_host.h"
#include "qml/theme.h"
#include "qml/view_parts.h"
#include "support/qml_sources.h"
#include "support/render_check.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QDebug>
#include <QTest>

#include <algorithm>

namespace {

// Files that may keep hex colours, each with why. Keep this list short: a
// colour that means something in the interface belongs in Theme.
struct AllowedFile
{
    const char *path; // relative to src/app
    const char *reason;
};
const AllowedFile kAllowed[] = {
    // (none yet; for example a colour picker's fixed swatches, which are
    // data the user picks from rather than the interface's colours)
    {nullptr, nullptr},
};

bool allowed(const QString &path)
{
    for (const AllowedFile &a : kAllowed)
        if (a.path && path == QLatin1String(a.path))
            return true;
    return false;
}

struct HexUse
{
    QString literal;
    int line = 0;
};

// Every string that is exactly a colour in hex notation (#rgb, #argb,
// #rrggbb, #aarrggbb and the longer forms Qt also reads), outside comments.
QList<HexUse> hexColours(const QmlSource &file)
{
    static const QRegularExpression hex(
        QStringLiteral("^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8}|[0-9a-fA-F]{9}|[0-9a-fA-F]{12})$"));
    QList<HexUse> uses;
    for (const QmlSource::Literal &s : file.strings())
        if (hex.match(s.text).hasMatch())
            uses.append({s.text, file.lineOf(s.offset)});
    return uses;
}

QString testFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/dialogs/") + name).toString();
}

QQuickItem *findItem(QQuickItem *item, const QString &name) { return RenderCheck::findIn(item, name); }

// Each problem on its own line (a failure message alone would be cut short).
void reportAll(const QStringList &problems)
{
    for (const QString &p : problems)
        qInfo().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(problems.size())));
}

} // namespace

class TestQmlThemeRoles : public QObject
{
    Q_OBJECT

private slots:
    void readsLiterals()
    {
        const QmlSource file = QmlSource::fromText(QStringLiteral("views/Sample.qml"), QStringLiteral(
            "// color: \"#ff0000\" in a comment\n"
            "Rectangle {\n"
            "    color: \"#80ff0000\" /* \"#00ff00\" */\n"
            "    property string room: \"Room #123\"\n"
            "    property string tag: \"#123\"\n"
            "    border.color: Theme.isDark ? '#fff' : \"#000000\"\n"
            "    property string url: \"https://example.invalid/#abcdef\"\n"
            "}\n"));
        QStringList found;
        for (const HexUse &h : hexColours(file))
            found.append(QStringLiteral("%1@%2").arg(h.literal).arg(h.line));
        QCOMPARE(found, (QStringList{"#80ff0000@3", "#123@5", "#fff@6", "#000000@6"}));
    }

    void noHexColourInTheModule()
    {
        const QList<QmlSource> files = QmlSource::moduleFiles();
        QVERIFY2(files.size() > 20, "the module's QML files were not found");
        QStringList problems;
        for (const QmlSource &file : files) {
            if (allowed(file.path))
                continue;
            for (const HexUse &h : hexColours(file))
                problems.append(QStringLiteral("src/app/%1:%2: colour literal \"%3\" (name a Theme role)")
                                    .arg(file.path)
                                    .arg(h.line)
                                    .arg(h.literal));
        }
        reportAll(problems);
    }

    // An entry for a file that has no literal left (or is gone) is dropped.
    void allowListIsCurrent()
    {
        QStringList stale;
        const QList<QmlSource> files = QmlSource::moduleFiles();
        for (const AllowedFile &a : kAllowed) {
            if (!a.path)
                continue;
            const auto it = std::find_if(files.begin(), files.end(),
                                         [&](const QmlSource &f) { return f.path == QLatin1String(a.path); });
            if (it == files.end() || hexColours(*it).isEmpty())
                stale.append(QString::fromLatin1(a.path));
        }
        QVERIFY2(stale.isEmpty(), qPrintable("no hex colour left, drop from the list: " + stale.join(", ")));
    }

    // A converted dialog in the dark and the light palette: its frame and
    // title take the roles' values of each.
    void dialogFollowsThePalette()
    {
        QColor outline[2];
        QColor title[2];
        for (const bool dark : {true, false}) {
            RenderCheck rc;
            QQuickItem *root = rc.render(testFile("RenderConfirmation.qml"), {900, 650}, QStringLiteral("en"), dark);
            QVERIFY2(root, qPrintable(rc.error()));
            QVERIFY(QTest::qWaitFor([] { return !RenderCheck::views().dialogs().openDialogs().isEmpty(); }, 5000));
            QVERIFY(rc.settle());
            QObject *dialog = RenderCheck::views().dialogs().openDialogs().constLast();
            const Theme *theme = &RenderCheck::views().theme();
            QCOMPARE(theme->isDark(), dark);

            auto *panel = qvariant_cast<QQuickItem *>(dialog->property("background"));
            QVERIFY(panel);
            QObject *border = qvariant_cast<QObject *>(panel->property("border"));
            QVERIFY(border);
            outline[dark] = border->property("color").value<QColor>();
            QCOMPARE(outline[dark], theme->outline());

            QQuickItem *label = findItem(rc.window()->contentItem(), QStringLiteral("dialogTitle"));
            QVERIFY(label);
            title[dark] = label->property("color").value<QColor>();
            QCOMPARE(title[dark], theme->onSurface());
        }
        QVERIFY(outline[true] != outline[false]);
        QVERIFY(title[true] != title[false]);
    }
};

QTEST_MAIN(TestQmlThemeRoles)
#include "tst_qml_theme_roles.moc"
