// The direction of the core's folders. Every #include from one folder of
// src/core to another is read from the sources; an include that goes upward
// (a model reaching for a service, a view or a widget; a constant reaching for
// a class; anything in the core reaching for the app) fails unless it is one
// of the edges the core had when this check came, listed one per line in
// core_include_edges.txt. That list may only shrink: an edge that no longer
// exists must be deleted from it, and it may never grow past its size below.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QDebug>
#include <QTest>

#include <algorithm>

namespace {

// Lower folders first. An include from a folder to one of a higher rank goes
// upward. Folders of one rank may include each other.
const QHash<QString, int> &folderRanks()
{
    static const QHash<QString, int> ranks{
        {QStringLiteral("constants"), 0}, // configuration, routes, themes, JSON helpers
        {QStringLiteral("classes"), 1},   // shared helpers, texts, storage
        {QStringLiteral("models"), 1},    // buildings, items, commands, transports
        {QStringLiteral("logger"), 2},    // the building log
        {QStringLiteral("services"), 2},  // the session and the reply managers
        {QStringLiteral("views"), 3},     // page controllers
        {QStringLiteral("widgets"), 3},   // dialog and control rules
    };
    return ranks;
}

// Never lower this number except by deleting edges from the list.
constexpr int kMostAllowedEdges = 29;

const QString kCore = QStringLiteral(QUORVEL_SOURCE_DIR "/src/core");
const QString kApp = QStringLiteral(QUORVEL_SOURCE_DIR "/src/app");
const QString kAllowList = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/core/core_include_edges.txt");

struct Include
{
    QString from;   // relative to src/core, e.g. "models/item.cpp"
    int line = 0;
    QString target; // relative to src/core, or "app:" + path relative to src/app
};

QString folderOf(const QString &corePath) { return corePath.section(QLatin1Char('/'), 0, 0); }

// Where an included name lands: beside the including file first (quoted
// includes), then from the core's root; the app's folders last, since a core
// file that finds its header only there reaches into the app.
QString resolve(const QString &fromDir, const QString &name, bool quoted)
{
    const QDir core(kCore);
    QStringList candidates;
    if (quoted)
        candidates.append(QDir(fromDir).filePath(name));
    candidates << core.filePath(name) << QDir(kApp).filePath(name) << QDir(kApp + "/qml").filePath(name);
    for (const QString &c : std::as_const(candidates)) {
        const QFileInfo info(c);
        if (!info.isFile())
            continue;
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        if (path.startsWith(kCore + QLatin1Char('/')))
            return core.relativeFilePath(path);
        if (path.startsWith(kApp + QLatin1Char('/')))
            return QStringLiteral("app:") + QDir(kApp).relativeFilePath(path);
        return {}; // outside the project
    }
    return {}; // a Qt or system header
}

QList<Include> coreIncludes()
{
    static const QRegularExpression directive(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    const QDir core(kCore);
    QStringList files;
    QDirIterator it(kCore, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(core.relativeFilePath(it.next()));
    std::sort(files.begin(), files.end());
    QList<Include> includes;
    for (const QString &file : std::as_const(files)) {
        QFile f(core.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = directive.match(lines[i]);
            if (!m.hasMatch())
                continue;
            const QString target = resolve(QFileInfo(core.filePath(file)).path(), m.captured(2),
                                           m.captured(1) == QLatin1String("\""));
            if (!target.isEmpty())
                includes.append({file, i + 1, target});
        }
    }
    return includes;
}

// Empty when the edge is fine; else why it goes upward.
QString upward(const Include &inc)
{
    if (inc.target.startsWith(QLatin1String("app:")))
        return QStringLiteral("the core reaches into the app");
    const QString from = folderOf(inc.from);
    const QString to = folderOf(inc.target);
    if (from == to || !inc.from.contains(QLatin1Char('/')) || !inc.target.contains(QLatin1Char('/')))
        return {};
    if (folderRanks().value(from, -1) < folderRanks().value(to, -1))
        return QStringLiteral("%1 reaches up to %2").arg(from, to);
    return {};
}

QString edgeText(const Include &inc)
{
    return inc.from + QStringLiteral(" -> ") + inc.target;
}

QStringList allowedEdges()
{
    QFile f(kAllowList);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList edges;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString edge = line.trimmed();
        if (!edge.isEmpty() && !edge.startsWith(QLatin1Char('#')))
            edges.append(edge);
    }
    return edges;
}

// Each problem on its own line (a failure message alone would be cut short).
void reportAll(const QStringList &problems)
{
    for (const QString &p : problems)
        qInfo().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(problems.size())));
}

} // namespace

class TestCoreLayers : public QObject
{
    Q_OBJECT

private slots:
    void everyFolderHasARank()
    {
        QStringList unranked;
        for (const QString &folder : QDir(kCore).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!folderRanks().contains(folder))
                unranked.append(folder);
        QVERIFY2(unranked.isEmpty(),
                 qPrintable(QStringLiteral("new core folders without a place in the order (give them one in "
                                           "tst_core_layers.cpp): ") + unranked.join(QStringLiteral(", "))));
    }

    // The reading itself, on edges known to exist, so that a broken reader
    // cannot pass by finding nothing.
    void readsTheIncludes()
    {
        const QList<Include> includes = coreIncludes();
        QVERIFY(includes.size() > 300);
        auto has = [&](const QString &from, const QString &to) {
            return std::any_of(includes.begin(), includes.end(),
                               [&](const Include &i) { return i.from == from && i.target == to; });
        };
        QVERIFY(has("models/item.cpp", "models/item.h"));
        QVERIFY(has("services/auth.cpp", "services/auth.h"));
        QVERIFY(has("constants/locales.h", "classes/app_localizations.h"));
    }

    void upwardRules_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("isUpward");
        QTest::newRow("model to service") << "models/x.cpp" << "services/auth.h" << true;
        QTest::newRow("model to view") << "models/x.cpp" << "views/a/b.h" << true;
        QTest::newRow("model to widget") << "models/x.cpp" << "widgets/w.h" << true;
        QTest::newRow("constant to class") << "constants/c.h" << "classes/k.h" << true;
        QTest::newRow("class to service") << "classes/k.cpp" << "services/auth.h" << true;
        QTest::newRow("anything to the app") << "services/s.cpp" << "app:qml/theme.h" << true;
        QTest::newRow("service to model") << "services/s.cpp" << "models/item.h" << false;
        QTest::newRow("widget to model") << "widgets/w.cpp" << "models/item.h" << false;
        QTest::newRow("view to widget") << "views/a/v.cpp" << "widgets/w.h" << false;
        QTest::newRow("model to class") << "models/x.cpp" << "classes/k.h" << false;
        QTest::newRow("within a folder") << "models/a/x.cpp" << "models/b/y.h" << false;
    }
    void upwardRules()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, isUpward);
        QCOMPARE(!upward({from, 1, to}).isEmpty(), isUpward);
    }

    void noNewUpwardEdge()
    {
        const QStringList allowed = allowedEdges();
        QVERIFY2(!allowed.isEmpty(), qPrintable("cannot read " + kAllowList));
        const QSet<QString> allowedSet(allowed.begin(), allowed.end());

        QStringList problems;
        QSet<QString> present;
        for (const Include &inc : coreIncludes()) {
            const QString why = upward(inc);
            if (why.isEmpty())
                continue;
            const QString edge = edgeText(inc);
            present.insert(edge);
            if (!allowedSet.contains(edge))
                problems.append(QStringLiteral("src/core/%1:%2: new upward include: %3 (%4)")
                                    .arg(inc.from).arg(inc.line).arg(why, inc.target));
        }
        for (const QString &edge : allowed)
            if (!present.contains(edge))
                problems.append(QStringLiteral("tests/core/core_include_edges.txt: \"%1\" is gone; delete the line "
                                               "and lower kMostAllowedEdges")
                                    .arg(edge));
        if (allowed.size() > kMostAllowedEdges)
            problems.append(QStringLiteral("tests/core/core_include_edges.txt has %1 edges, more than %2: the list "
                                           "may only shrink")
                                .arg(allowed.size())
                                .arg(kMostAllowedEdges));
        if (allowedSet.size() != allowed.size())
            problems.append(QStringLiteral("tests/core/core_include_edges.txt lists an edge twice"));
        reportAll(problems);
    }
};

QTEST_MAIN(TestCoreLayers)
#include "tst_core_layers.moc"
