// Views name the theme's roles, never colour literals: a hex colour or a
// colour name written into a QML file of the module is the same in the dark
// and the light palette and drifts from every other view that means the same.
// Text sizes and layout sizes likewise come from Metrics, never a number.
// Every module file is read (new files included); a literal fails with its
// file and line unless the file is on the short list below with its reason
// (hex colours only).
// The converted views are also rendered in both palettes to see their
// colours follow.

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

struct LiteralUse
{
    QString literal;
    int line = 0;
};

// Every string that is exactly a colour in hex notation (#rgb, #argb,
// #rrggbb, #aarrggbb and the longer forms Qt also reads), outside comments.
QList<LiteralUse> hexColours(const QmlSource &file)
{
    static const QRegularExpression hex(
        QStringLiteral("^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8}|[0-9a-fA-F]{9}|[0-9a-fA-F]{12})$"));
    QList<LiteralUse> uses;
    for (const QmlSource::Literal &s : file.strings())
        if (hex.match(s.text).hasMatch())
            uses.append({s.text, file.lineOf(s.offset)});
    return uses;
}

// Every string that names a colour (Qt's SVG names, "white", "grey"...),
// outside comments. "transparent" paints nothing and stays free; so does the
// value of a `key:`, which names something (a channel, a text) and is no
// colour.
QList<LiteralUse> namedColours(const QmlSource &file)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
    static const QRegularExpression keyBefore(QStringLiteral("\\bkey\\s*:\\s*$"));
    QList<LiteralUse> uses;
    for (const QmlSource::Literal &s : file.strings()) {
        if (!word.match(s.text).hasMatch() || !QColor::isValidColorName(s.text)
            || s.text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
            continue;
        const int lineStart = file.bare.lastIndexOf(QLatin1Char('\n'), s.offset) + 1;
        if (keyBefore.match(file.bare.mid(lineStart, s.offset - lineStart)).hasMatch())
            continue;
        uses.append({s.text, file.lineOf(s.offset)});
    }
    return uses;
}

// Every text size given as a number: a binding or an assignment of a
// property named ...pixelSize or ...pointSize (font.pixelSize,
// minimumPixelSize, a component's fontPixelSize...) whose value is a number,
// or has a number as one branch of a condition.
QList<LiteralUse> rawFontSizes(const QmlSource &file)
{
    static const QRegularExpression size(QStringLiteral(
        "\\b(\\w*(?:[pP]ixelSize|[pP]ointSize))\\s*(?::|=(?!=))([^;\\n}]*)"));
    static const QRegularExpression number(QStringLiteral(
        "^\\s*[-+]?\\d+(?:\\.\\d+)?\\s*$|[?:]\\s*[-+]?\\d+(?:\\.\\d+)?\\s*(?::|$)"));
    QList<LiteralUse> uses;
    for (auto it = size.globalMatch(file.bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (number.match(m.captured(2)).hasMatch())
            uses.append({m.captured(1) + QLatin1Char(':') + m.captured(2).trimmed(), file.lineOf(m.capturedStart())});
    }
    return uses;
}

// Every layout size given as a number. The rule covers a property whose
// name is one of
//   width, height, size, margin, margins, spacing, radius, padding
// or ends in one of
//   Width, Height, Size, Margin, Margins, Spacing, Padding, Radius
// (implicitWidth, Layout.preferredHeight, anchors.leftMargin, rowSpacing,
// topPadding, icon.width, sourceSize.height, border.width, a component's
// own thumbSize...), bound or assigned a number, or given a number as one
// branch of a condition. Text sizes (...pixelSize, ...pointSize) have their
// own rule above. 0 and 1 (nothing, a hairline) stay free, and so does a
// number that scales a named size (Metrics.rowHeight * 1.5, width / 2).
QList<LiteralUse> rawLayoutSizes(const QmlSource &file)
{
    static const QRegularExpression size(QStringLiteral(
        "(?<![\\w.])((?:\\w+\\.)*(\\w+))\\s*(?::|=(?!=))([^;\\n{}]*)"));
    static const QRegularExpression layoutName(QStringLiteral(
        "^(?:width|height|size|margin|margins|spacing|radius|padding|\\w*(?:Width|Height|Size|Margins?|Spacing|Padding|Radius))$"));
    static const QRegularExpression fontName(QStringLiteral("(?:[pP]ixelSize|[pP]ointSize)$"));
    static const QRegularExpression number(QStringLiteral(
        "^\\s*[-+]?(\\d+(?:\\.\\d+)?)\\s*$|[?:]\\s*[-+]?(\\d+(?:\\.\\d+)?)\\s*(?=:|$)"));
    QList<LiteralUse> uses;
    for (auto it = size.globalMatch(file.bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        if (!layoutName.match(name).hasMatch() || fontName.match(name).hasMatch())
            continue;
        for (auto n = number.globalMatch(m.captured(3)); n.hasNext();) {
            const QRegularExpressionMatch v = n.next();
            const double value = (v.hasCaptured(1) ? v.captured(1) : v.captured(2)).toDouble();
            if (value != 0 && value != 1) {
                uses.append({m.captured(1) + QLatin1Char(':') + m.captured(3).trimmed(),
                             file.lineOf(m.capturedStart())});
                break;
            }
        }
    }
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
        for (const LiteralUse &h : hexColours(file))
            found.append(QStringLiteral("%1@%2").arg(h.literal).arg(h.line));
        QCOMPARE(found, (QStringList{"#80ff0000@3", "#123@5", "#fff@6", "#000000@6"}));
    }

    void readsNamedColoursAndFontSizes()
    {
        const QmlSource file = QmlSource::fromText(QStringLiteral("views/Sample.qml"), QStringLiteral(
            "// color: \"white\" and font.pixelSize: 12 in a comment\n"
            "Rectangle {\n"
            "    color: \"white\"\n"
            "    border.color: on ? Theme.textColor : 'grey'\n"
            "    property color none: \"transparent\"\n"
            "    property var channels: [{key: \"red\"}, {key: 'green'}]\n"
            "    property string label: \"Red\" + \"blue sky\"\n"
            "    Text { font.pixelSize: 18; minimumPixelSize: Metrics.fontFitFloor }\n"
            "    Text { font { pointSize: 9 } }\n"
            "    property real fontPixelSize: big ? 20 : Metrics.fontBody\n"
            "    property real scaledPixelSize: Metrics.fontBody * 1.5\n"
            "    function grow() { label.font.pixelSize = 30; if (x.pixelSize == 4) return }\n"
            "    Text { text: \"font.pixelSize: 12\" }\n"
            "}\n"));
        QStringList found;
        for (const LiteralUse &h : namedColours(file))
            found.append(QStringLiteral("%1@%2").arg(h.literal).arg(h.line));
        QCOMPARE(found, (QStringList{"white@3", "grey@4", "Red@7"}));
        found.clear();
        for (const LiteralUse &h : rawFontSizes(file))
            found.append(QStringLiteral("%1@%2").arg(h.literal).arg(h.line));
        QCOMPARE(found, (QStringList{"pixelSize:18@8", "pointSize:9@9", "fontPixelSize:big ? 20 : Metrics.fontBody@10",
                                     "pixelSize:30@12"}));
    }

    void readsLayoutSizes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("found"); // "" when the line is free

        QTest::newRow("width") << "width: 46" << "width:46";
        QTest::newRow("implicit height") << "implicitHeight: 40" << "implicitHeight:40";
        QTest::newRow("margins") << "anchors.margins: 10" << "anchors.margins:10";
        QTest::newRow("one margin") << "anchors.leftMargin: 6" << "anchors.leftMargin:6";
        QTest::newRow("negative margin") << "anchors.bottomMargin: -2" << "anchors.bottomMargin:-2";
        QTest::newRow("layout margin") << "Layout.topMargin: 5" << "Layout.topMargin:5";
        QTest::newRow("layout width") << "Layout.preferredWidth: 35" << "Layout.preferredWidth:35";
        QTest::newRow("layout maximum") << "Layout.maximumWidth: 400" << "Layout.maximumWidth:400";
        QTest::newRow("spacing") << "spacing: 12" << "spacing:12";
        QTest::newRow("row spacing") << "rowSpacing: 10" << "rowSpacing:10";
        QTest::newRow("radius") << "radius: 8" << "radius:8";
        QTest::newRow("padding") << "padding: 20" << "padding:20";
        QTest::newRow("side padding") << "leftPadding: 18" << "leftPadding:18";
        QTest::newRow("icon") << "icon.width: 24" << "icon.width:24";
        QTest::newRow("source size") << "sourceSize.height: 600" << "sourceSize.height:600";
        QTest::newRow("border") << "border.width: 2" << "border.width:2";
        QTest::newRow("picture size") << "size: 30" << "size:30";
        QTest::newRow("own size property") << "property real thumbSize: 36" << "thumbSize:36";
        QTest::newRow("half pixel") << "anchors.margins: 2.5" << "anchors.margins:2.5";
        QTest::newRow("branch") << "height: visible ? 44 : 0" << "height:visible ? 44 : 0";
        QTest::newRow("other branch") << "anchors.margins: tile.thumbnail ? 0 : 10"
                                      << "anchors.margins:tile.thumbnail ? 0 : 10";
        QTest::newRow("assignment") << "function f() { box.width = 30 }" << "box.width:30";
        QTest::newRow("several on a line") << "Rectangle { width: 10; height: Metrics.gap }" << "width:10";

        QTest::newRow("named") << "spacing: Metrics.spacing" << "";
        QTest::newRow("nothing") << "height: visible ? Metrics.rowHeight : 0" << "";
        QTest::newRow("hairline") << "height: 1" << "";
        QTest::newRow("multiplier") << "Layout.preferredHeight: Metrics.rowHeight * 1.5" << "";
        QTest::newRow("ratio") << "radius: height / 2" << "";
        QTest::newRow("comparison") << "function f() { if (width == 30) return }" << "";
        QTest::newRow("z order") << "z: 2" << "";
        QTest::newRow("opacity") << "opacity: 0.5" << "";
        QTest::newRow("duration") << "duration: 200" << "";
        QTest::newRow("slider range") << "to: 100" << "";
        QTest::newRow("text size has its own rule") << "font.pixelSize: 18" << "";
        QTest::newRow("comment") << "// width: 40" << "";
        QTest::newRow("text") << "text: \"width: 40\"" << "";
    }

    void readsLayoutSizes()
    {
        QFETCH(QString, line);
        QFETCH(QString, found);
        const QmlSource file = QmlSource::fromText(QStringLiteral("views/Sample.qml"),
                                                   QStringLiteral("Item {\n    %1\n}\n").arg(line));
        QStringList uses;
        for (const LiteralUse &h : rawLayoutSizes(file)) {
            QCOMPARE(h.line, 2);
            uses.append(h.literal);
        }
        QCOMPARE(uses, found.isEmpty() ? QStringList() : QStringList{found});
    }

    void noHexColourInTheModule()
    {
        const QList<QmlSource> files = QmlSource::moduleFiles();
        QVERIFY2(files.size() > 20, "the module's QML files were not found");
        QStringList problems;
        for (const QmlSource &file : files) {
            if (allowed(file.path))
                continue;
            for (const LiteralUse &h : hexColours(file))
                problems.append(QStringLiteral("src/app/%1:%2: colour literal \"%3\" (name a Theme role)")
                                    .arg(file.path)
                                    .arg(h.line)
                                    .arg(h.literal));
        }
        reportAll(problems);
    }

    void noNamedColourInTheModule()
    {
        QStringList problems;
        for (const QmlSource &file : QmlSource::moduleFiles())
            for (const LiteralUse &h : namedColours(file))
                problems.append(QStringLiteral("src/app/%1:%2: colour name \"%3\" (name a Theme role)")
                                    .arg(file.path)
                                    .arg(h.line)
                                    .arg(h.literal));
        reportAll(problems);
    }

    void noRawFontSizeInTheModule()
    {
        QStringList problems;
        for (const QmlSource &file : QmlSource::moduleFiles())
            for (const LiteralUse &h : rawFontSizes(file))
                problems.append(QStringLiteral("src/app/%1:%2: text size \"%3\" (name a Metrics size)")
                                    .arg(file.path)
                                    .arg(h.line)
                                    .arg(h.literal));
        reportAll(problems);
    }

    void noRawLayoutSizeInTheModule()
    {
        QStringList problems;
        for (const QmlSource &file : QmlSource::moduleFiles())
            for (const LiteralUse &h : rawLayoutSizes(file))
                problems.append(QStringLiteral("src/app/%1:%2: layout size \"%3\" (name a Metrics size)")
                                    .arg(file.path)
                                    .arg(h.line)
                                    .arg(h.literal));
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
