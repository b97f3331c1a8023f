// The table of dialogs holds every dialog file of the module and nothing
// else: a file whose root is a popup (the two frames, or a dialog built on
// another) is a dialog the table must name, with that file; every dialog the
// kind table names and every dialog the module opens by a written name is in
// it. The gallery draws the table, so a dialog missing here is missing there.

#include "shell/dialog_types.h"
#include "items/kind_views.h"
#include "support/qml_sources.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The type a QML document's root object is made of ("BaseDialogStructure").
QString rootType(const QmlSource &file)
{
    static const QRegularExpression root(QStringLiteral(R"(^\s*([A-Z][\w.]*)\s*\{)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = root.match(file.bare);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Every module file that is a dialog: type -> file, followed through any
// depth of dialogs built on dialogs.
QHash<QString, QString> dialogFiles(const QList<QmlSource> &files)
{
    QHash<QString, QString> roots, paths;
    for (const QmlSource &file : files) {
        const QString type = QFileInfo(file.path).completeBaseName();
        roots.insert(type, rootType(file));
        paths.insert(type, file.path);
    }
    const QStringList frames = DialogTypes::frames();
    QHash<QString, QString> dialogs;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = roots.cbegin(); it != roots.cend(); ++it) {
            if (dialogs.contains(it.key()) || frames.contains(it.key()))
                continue;
            if (frames.contains(it.value()) || dialogs.contains(it.value())) {
                dialogs.insert(it.key(), paths.value(it.key()));
                grew = true;
            }
        }
    }
    return dialogs;
}

} // namespace

class TestDialogTypes : public QObject
{
    Q_OBJECT

private slots:
    void everyDialogFileIsInTheTable();
    void theTableNamesOnlyDialogFiles();
    void kindDialogsAreInTheTable();
    void noDialogOpenedByName();
    void rootOfADocument_data();
    void rootOfADocument();
};

void TestDialogTypes::everyDialogFileIsInTheTable()
{
    const QHash<QString, QString> files = dialogFiles(QmlSource::moduleFiles());
    QVERIFY2(files.size() > 50, "the module's dialog files were not found");
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY2(DialogTypes::contains(it.key()),
                 qPrintable(it.value() + QStringLiteral(" is a dialog the table of dialogs does not list")));
}

void TestDialogTypes::theTableNamesOnlyDialogFiles()
{
    const QHash<QString, QString> files = dialogFiles(QmlSource::moduleFiles());
    QSet<QString> seen;
    for (const DialogType &row : DialogTypes::all()) {
        QVERIFY2(!seen.contains(row.type), qPrintable(row.type + QStringLiteral(" is listed twice")));
        seen.insert(row.type);
        QVERIFY2(files.contains(row.type), qPrintable(row.type + QStringLiteral(" is no dialog file of the module")));
        QCOMPARE(row.file, files.value(row.type));
    }
}

void TestDialogTypes::kindDialogsAreInTheTable()
{
    QVERIFY(DialogTypes::contains(QString::fromLatin1(KindViews::fallbackDialog)));
    for (const KindView &row : KindViews::rows())
        if (!row.dialog.isEmpty())
            QVERIFY2(DialogTypes::contains(row.dialog), qPrintable(row.dialog));
}

// Views declare the dialogs they open; nothing opens one from a name.
void TestDialogTypes::noDialogOpenedByName()
{
    static const QRegularExpression byName(QStringLiteral(R"(\bDialogHost\.open\s*\()"));
    int files = 0;
    for (const QmlSource &file : QmlSource::moduleFiles()) {
        ++files;
        const QRegularExpressionMatch m = byName.match(file.bare);
        QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("%1:%2 opens a dialog by name")
                                               .arg(file.file)
                                               .arg(file.lineOf(int(m.capturedStart())))));
    }
    QVERIFY(files > 20);
}

void TestDialogTypes::rootOfADocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("root");
    QTest::newRow("after imports and a comment")
        << "import QtQuick\nimport Quorvel\n\n// A { b }\nBaseDialogStructure {\n    id: d\n}\n"
        << "BaseDialogStructure";
    QTest::newRow("pragma and brace on its line") << "pragma ComponentBehavior: Bound\nimport Quorvel\nItemDialog{\n}\n"
                                                  << "ItemDialog";
    QTest::newRow("qualified") << "import QtQuick.Controls as T\nT.Popup {\n}\n" << "T.Popup";
}

void TestDialogTypes::rootOfADocument()
{
    QFETCH(QString, text);
    QFETCH(QString, root);
    QCOMPARE(rootType(QmlSource::fromText(QStringLiteral("x.qml"), text)), root);
}

QTEST_MAIN(TestDialogTypes)
#include "tst_dialog_types.moc"
