// Views name the theme's roles, never colour literals: a hex colour or a
// colour name written into a QML file of the module is the same in the dark
// and the light palette and drifts from every other view that means the same.
// Text sizes and layout sizes likewise come from Metrics, never a number:
// neither bound whole, nor added, taken off or bounded in an expression,
// nor inside a Qt.size(...) (a dialog's size is its row of the dialog size
// table).
// Every module file is read (new files included); a literal fails with its
// file and line unless the file is on the short list below with its reason
// (hex colours only).
// The converted views are also rendered in both palettes to see their
// colours follow.

#include "toolkit/dialog_host.h"
#include "toolkit/theme.h"
#include "toolkit/view_parts.h"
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

// A number is a factor when it scales something named (width * 0.9,
// Metrics.rowHeight * 3, height / 2) and a bound when it is compared
// (count > 1, index < 3); anything else in a size is a size of its own.
bool scalesOrCompares(const QString &text, qsizetype start, qsizetype end)
{
    static const QRegularExpression before(QStringLiteral("([*/<>=!&|%\\[])\\s*$"));
    static const QRegularExpression after(QStringLiteral("^\\s*([*/<>=!&|%])"));
    return before.match(text.left(start)).hasMatch() || after.match(text.mid(end)).hasMatch();
}

// The numbers of a size worked out in an expression: a property named as a
// size (the rule above) or as a place or an extent (x, y, ...X, ...Y,
// ...Top, ...Bottom, ...Left, ...Right, ...Room, ...Box, ...Band, ...Side,
// ...Inset, ...Offset) whose value adds, subtracts or bounds a number
// (parent.width - 40, Math.min(320, ...), showTitle ? 48 : ...) or
// multiplies two (2 * 96). Bindings the rule above reports are left to it;
// 0 and 1 stay free, as do numbers that scale a named size or bound a count.
QList<LiteralUse> rawSizeArithmetic(const QmlSource &file)
{
    static const QRegularExpression binding(QStringLiteral(
        "(?<![\\w.])((?:\\w+\\.)*(\\w+))\\s*(?::|=(?!=))([^;\\n{}]*)"));
    static const QRegularExpression sizeName(QStringLiteral(
        "^(?:width|height|size|margin|margins|spacing|radius|padding|x|y|\\w*(?:Width|Height|Size|Margins?|Spacing|"
        "Padding|Radius|Top|Bottom|Left|Right|Room|Box|Band|Side|Inset|Offset|X|Y))$"));
    static const QRegularExpression layoutName(QStringLiteral(
        "^(?:width|height|size|margin|margins|spacing|radius|padding|\\w*(?:Width|Height|Size|Margins?|Spacing|Padding|Radius))$"));
    static const QRegularExpression fontName(QStringLiteral("(?:[pP]ixelSize|[pP]ointSize)$"));
    static const QRegularExpression plain(QStringLiteral(
        "^\\s*[-+]?(\\d+(?:\\.\\d+)?)\\s*$|[?:]\\s*[-+]?(\\d+(?:\\.\\d+)?)\\s*(?=:|$)"));
    static const QRegularExpression timesNumber(QStringLiteral("^\\s*\\*\\s*\\d"));
    static const QRegularExpression scaled(QStringLiteral("[*/]\\s*$"));
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])\\d+(?:\\.\\d+)?(?![\\w.])"));
    QList<LiteralUse> uses;
    for (auto it = binding.globalMatch(file.bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        const QString value = m.captured(3);
        if (!sizeName.match(name).hasMatch() || fontName.match(name).hasMatch())
            continue;
        bool leftToLayoutRule = false;
        if (layoutName.match(name).hasMatch())
            for (auto n = plain.globalMatch(value); n.hasNext() && !leftToLayoutRule;) {
                const QRegularExpressionMatch v = n.next();
                const double d = (v.hasCaptured(1) ? v.captured(1) : v.captured(2)).toDouble();
                leftToLayoutRule = d != 0 && d != 1;
            }
        if (leftToLayoutRule)
            continue;
        bool raw = false;
        for (auto n = number.globalMatch(value); n.hasNext() && !raw;) {
            const QRegularExpressionMatch v = n.next();
            const double d = v.captured().toDouble();
            raw = (d != 0 && d != 1 && !scalesOrCompares(value, v.capturedStart(), v.capturedEnd()))
                  || (timesNumber.match(value.mid(v.capturedEnd())).hasMatch()
                      && !scaled.match(value.left(v.capturedStart())).hasMatch());
        }
        if (raw)
            uses.append({m.captured(1) + QLatin1Char(':') + value.trimmed(), file.lineOf(m.capturedStart())});
    }
    return uses;
}

// Every Qt.size(...) with a number in it: a size is a Metrics role, a row of
// the dialog size table or worked out from named sizes. 0 and 1 stay free,
// and so does a count of a Metrics size (3 * Metrics.rowHeight).
QList<LiteralUse> rawSizeCalls(const QmlSource &file)
{
    static const QRegularExpression call(QStringLiteral("\\bQt\\.size\\s*\\("));
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])\\d+(?:\\.\\d+)?(?![\\w.])"));
    static const QRegularExpression countBefore(QStringLiteral("Metrics\\.\\w+\\s*\\*\\s*$"));
    static const QRegularExpression countAfter(QStringLiteral("^\\s*\\*\\s*Metrics\\."));
    QList<LiteralUse> uses;
    for (auto it = call.globalMatch(file.bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        qsizetype end = m.capturedEnd();
        for (int depth = 1; end < file.bare.size() && depth > 0; ++end)
            depth += file.bare.at(end) == QLatin1Char('(') ? 1 : file.bare.at(end) == QLatin1Char(')') ? -1 : 0;
        const QString args = file.bare.mid(m.capturedEnd(), end - 1 - m.capturedEnd());
        for (auto n = number.globalMatch(args); n.hasNext();) {
            const QRegularExpressionMatch v = n.next();
            const double d = v.captured().toDouble();
            if (d == 0 || d == 1 || countBefore.match(args.left(v.capturedStart())).hasMatch()
                || countAfter.match(args.mid(v.capturedEnd())).hasMatch())
                continue;
            uses.append({QStringLiteral("Qt.size(") + args.simplified() + QLatin1Char(')'),
                         file.lineOf(m.capturedStart())});
            break;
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

    void readsSizeArithmetic_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("found"); // "" when the line is free

        QTest::newRow("bound") << "width: Math.min(320, parent.width * 0.85)" << "width:Math.min(320, parent.width * 0.85)";
        QTest::newRow("taken off") << "width: parent.width - 40" << "width:parent.width - 40";
        QTest::newRow("two numbers") << "width: parent.width - 2 * 96" << "width:parent.width - 2 * 96";
        QTest::newRow("a place") << "y: picker.columnTop + 25" << "y:picker.columnTop + 25";
        QTest::newRow("a place alone") << "y: 35" << "y:35";
        QTest::newRow("a top") << "readonly property real cellsTop: showTitle ? 48 : band"
                               << "cellsTop:showTitle ? 48 : band";
        QTest::newRow("a box") << "property real swatchBox: Math.max(0, box - 100)" << "swatchBox:Math.max(0, box - 100)";
        QTest::newRow("a room") << "property real nameRoom: 50" << "nameRoom:50";

        QTest::newRow("named") << "width: Math.min(Metrics.cardMaxWidth, parent.width - Metrics.padding)" << "";
        QTest::newRow("a share") << "width: parent.width * 0.85" << "";
        QTest::newRow("a half") << "x: (parent.width - width) / 2" << "";
        QTest::newRow("a count") << "height: 3 * Metrics.rowHeight + 2 * Metrics.padding" << "";
        QTest::newRow("a bound count") << "height: count > 3 ? Metrics.rowHeight : 0" << "";
        QTest::newRow("a hairline") << "width: Math.max(1, parent.width - Metrics.gap)" << "";
        QTest::newRow("the layout rule's") << "width: visible ? 44 : 0" << "";
        QTest::newRow("no size") << "opacity: Math.min(0.5, shade + 0.2)" << "";
        QTest::newRow("a ratio") << "width: root.width * 3 / 4" << "";
        QTest::newRow("a ratio of a half") << "radius: Math.min(width, height) / 2 * 0.95" << "";
    }

    void readsSizeArithmetic()
    {
        QFETCH(QString, line);
        QFETCH(QString, found);
        const QmlSource file = QmlSource::fromText(QStringLiteral("views/Sample.qml"),
                                                   QStringLiteral("Item {\n    %1\n}\n").arg(line));
        QStringList uses;
        for (const LiteralUse &h : rawSizeArithmetic(file)) {
            QCOMPARE(h.line, 2);
            uses.append(h.literal);
        }
        QCOMPARE(uses, found.isEmpty() ? QStringList() : QStringList{found});
    }

    void readsSizeCalls_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("found"); // "" when the line is free

        QTest::newRow("fixed") << "portraitSize: Qt.size(400, 500)" << "Qt.size(400, 500)";
        QTest::newRow("a share") << "portraitSize: Qt.size(windowWidth * 0.9, windowHeight)"
                                 << "Qt.size(windowWidth * 0.9, windowHeight)";
        QTest::newRow("a clamp") << "portraitSize: Qt.size(Math.min(windowWidth * 0.9, 500), 200)"
                                 << "Qt.size(Math.min(windowWidth * 0.9, 500), 200)";
        QTest::newRow("oversampled") << "sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))"
                                     << "Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))";
        QTest::newRow("over lines") << "property size s: Qt.size(\n        600, h)" << "Qt.size(600, h)";

        QTest::newRow("named") << "portraitSize: Qt.size(Metrics.padWidth, Metrics.padHeight)" << "";
        QTest::newRow("counts of named sizes")
            << "portraitSize: Qt.size(0, Metrics.barHeight + 3 * Metrics.rowHeight + 2 * Metrics.padding)" << "";
        QTest::newRow("at least a pixel") << "sourceSize: Qt.size(Math.max(1, Math.round(width)), height)" << "";
        QTest::newRow("window") << "readonly property size w: Qt.size(Window.width, Window.height)" << "";
        QTest::newRow("in a comment") << "// Qt.size(300, 400)" << "";
    }

    void readsSizeCalls()
    {
        QFETCH(QString, line);
        QFETCH(QString, found);
        const QmlSource file = QmlSource::fromText(QStringLiteral("views/Sample.qml"),
                                                   QStringLiteral("Item {\n    %1\n}\n").arg(line));
        QStringList uses;
        for (const LiteralUse &h : rawSizeCalls(file)) {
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
            if (allowed(file.file))
                continue;
            for (const LiteralUse &h : hexColours(file))
                problems.append(QStringLiteral("src/app/%1:%2: colour literal \"%3\" (name a Theme role)")
                                    .arg(file.file)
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
                                    .arg(file.file)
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
                                    .arg(file.file)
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
                                    .arg(file.file)
                                    .arg(h.line)
                                    .arg(h.literal));
        reportAll(problems);
    }

    void noRawSizeInExpressions()
    {
        QStringList problems;
        for (const QmlSource &file : QmlSource::moduleFiles()) {
            for (const LiteralUse &h : rawSizeArithmetic(file))
                problems.append(QStringLiteral("src/app/%1:%2: number in a size \"%3\" (name a Metrics size)")
                                    .arg(file.file)
                                    .arg(h.line)
                                    .arg(h.literal));
            for (const LiteralUse &h : rawSizeCalls(file))
                problems.append(QStringLiteral("src/app/%1:%2: number in \"%3\" (a Metrics size or a dialog size row)")
                                    .arg(file.file)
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
                                         [&](const QmlSource &f) { return f.file == QLatin1String(a.path); });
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
