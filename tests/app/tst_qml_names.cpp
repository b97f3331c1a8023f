// Every name the module's QML writes as text is checked before anyone runs the
// client: text keys against the text table (Persian and English present,
// Arabic present or falling back), dialog and tile types against the module,
// kind names against the item kinds, picture names against ImagesList and the
// picture table, and relative QML file URLs against the files. A mistyped name
// would otherwise show up only as a blank, a placeholder or a dialog that
// never opens. Each unknown name is reported with its file and line.

#include "classes/app_localizations.h"
#include "classes/app_localizations_table.h"
#include "classes/images_list.h"
#include "models/item_type.h"
#include "support/qml_sources.h"
#include "support/render_check.h"
#include "toolkit/loc.h"
#include "toolkit/view_parts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QDebug>
#include <QTest>

namespace {

enum class NameKind { TextKey, Type, Kind, Picture, QmlFile };

struct NameUse
{
    NameKind kind;
    QString name;
    int offset = 0;
};

// Where a name is written as a string literal right after the pattern.
struct LiteralForm
{
    NameKind kind;
    const char *pattern; // a regular expression over the code, ending before the quote
};

const LiteralForm kLiteralForms[] = {
    {NameKind::TextKey, "\\bLoc\\.s\\[\\s*"},
    {NameKind::TextKey, "\\bLoc\\.text\\(\\s*"},
    {NameKind::Kind, "\\bKindViews\\.\\w+\\(\\s*"},
    // A dialog shown by its QML type's name.
    {NameKind::Type, "\\bDialogHost\\.showType\\(\\s*"},
    {NameKind::Picture, "\\bPictures\\.(?:icon|source|has|isKnown|outline)\\(\\s*"},
    {NameKind::Picture, "\\b(?:picture|pictureOn|pictureName)\\s*:\\s*"},
    {NameKind::QmlFile, "\\bQt\\.(?:resolvedUrl|createComponent)\\(\\s*"},
};

QList<NameUse> namesIn(const QmlSource &file)
{
    QList<NameUse> uses;
    // Texts read as properties: Loc.s.key
    static const QRegularExpression textKey(QStringLiteral("\\bLoc\\.s\\.([A-Za-z_$][\\w$]*)"));
    for (auto it = textKey.globalMatch(file.bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        uses.append({NameKind::TextKey, m.captured(1), int(m.capturedStart(1))});
    }
    for (const LiteralForm &form : kLiteralForms) {
        const QRegularExpression re(QString::fromLatin1(form.pattern) + QStringLiteral("(?=[\"'`])"));
        for (auto it = re.globalMatch(file.bare); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QmlSource::Literal lit;
            if (!file.literalAt(int(m.capturedEnd()), &lit))
                continue;
            if (form.kind == NameKind::QmlFile && !lit.text.endsWith(QLatin1String(".qml")))
                continue;
            uses.append({form.kind, lit.text, lit.offset});
        }
    }
    // A Picture's own `name: "..."`, not that of an object nested inside it.
    static const QRegularExpression picture(QStringLiteral("\\bPicture\\s*\\{"));
    static const QRegularExpression nameProperty(QStringLiteral("\\bname\\s*:\\s*(?=[\"'])"));
    for (auto it = picture.globalMatch(file.bare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int open = int(m.capturedEnd()) - 1;
        const int end = file.blockEnd(open);
        for (auto n = nameProperty.globalMatch(file.bare, open); n.hasNext();) {
            const QRegularExpressionMatch nm = n.next();
            if (nm.capturedStart() >= end)
                break;
            const QString inside = file.bare.mid(open + 1, nm.capturedStart() - open - 1);
            if (inside.count(QLatin1Char('{')) != inside.count(QLatin1Char('}')))
                continue; // belongs to a nested object
            QmlSource::Literal lit;
            if (file.literalAt(int(nm.capturedEnd()), &lit))
                uses.append({NameKind::Picture, lit.text, lit.offset});
        }
    }
    return uses;
}

QString where(const QmlSource &file, int offset)
{
    return QStringLiteral("src/app/%1:%2").arg(file.file).arg(file.lineOf(offset));
}

const AppLocalizationsRow *textRow(const QString &key)
{
    static const QHash<QString, const AppLocalizationsRow *> rows = [] {
        QHash<QString, const AppLocalizationsRow *> h;
        const AppLocalizationsTable table = appLocalizationsTable();
        for (std::size_t c = 0; c < table.count; ++c)
            for (std::size_t i = 0; i < table.chunks[c].count; ++i)
                h.insert(QString::fromUtf8(table.chunks[c].rows[i].key), &table.chunks[c].rows[i]);
        return h;
    }();
    return rows.value(key, nullptr);
}

// Empty when the key can be shown in all three languages.
QString textKeyProblem(const QString &key)
{
    const AppLocalizationsRow *row = textRow(key);
    if (!row)
        return QStringLiteral("is not in the text table");
    if (!row->fa || !*row->fa)
        return QStringLiteral("has no Persian text");
    if (!row->en || !*row->en)
        return QStringLiteral("has no English text");
    const QByteArray k = key.toUtf8();
    if (AppLocalizations::text(k.constData(), Language::ar).isEmpty())
        return QStringLiteral("has no Arabic text and no fallback");
    return {};
}

QSet<QString> kindNames()
{
    QSet<QString> names;
    for (int i = 0; i < kItemTypesCount; ++i)
        names.insert(itemTypesName(ItemTypes(i)));
    return names;
}

QSet<QString> pictureTableNames()
{
    QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/src/app/assets/pictures.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList keys = QJsonDocument::fromJson(f.readAll()).object().keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// Each problem on its own line (a failure message alone would be cut short).
void reportAll(const QStringList &problems)
{
    for (const QString &p : problems)
        qInfo().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(problems.size())));
}

} // namespace

class TestQmlNames : public QObject
{
    Q_OBJECT

private:
    QList<QmlSource> m_files;
    QHash<QString, QString> m_typeErrors; // type name -> "" when it resolves

    // Compiles (without creating) a use of the type from the module.
    QString typeProblem(QQmlEngine *engine, const QString &type)
    {
        if (m_typeErrors.contains(type))
            return m_typeErrors.value(type);
        static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
        QString problem;
        if (!plainName.match(type).hasMatch()) {
            problem = QStringLiteral("is not a type name");
        } else {
            QQmlComponent c(engine);
            c.setData("import QtQml\nimport Quorvel\nQtObject { property Component c: Component { " + type.toUtf8()
                          + " {} } }\n",
                      QUrl(QStringLiteral("qrc:/Quorvel/names_check.qml")));
            if (c.isError())
                problem = QStringLiteral("is not a type of the module (%1)").arg(c.errors().value(0).description());
        }
        m_typeErrors.insert(type, problem);
        return problem;
    }

private slots:
    void initTestCase()
    {
        m_files = QmlSource::moduleFiles();
        QVERIFY2(m_files.size() > 20, "the module's QML files were not found");
    }

    // The reader itself: forms found, comments and nested objects not taken.
    void readsEveryForm()
    {
        const QmlSource file = QmlSource::fromText(QStringLiteral("views/Sample.qml"), QStringLiteral(
            "// Loc.s.inComment and Pictures.icon(\"CommentPicture\")\n"
            "Item {\n"
            "    property string a: Loc.s.ok /* Loc.s.blockComment */\n"
            "    property string b: Loc.s[\"continue\"] + Loc.text('retry')\n"
            "    property string c: \"Loc.s.inText\"\n"
            "    Picture { name: \"LampOn\"; Label { name: \"notAPicture\" } }\n"
            "    Picture {\n"
            "        size: 24\n"
            "        name: \"Wifi\"\n"
            "    }\n"
            "    Button { picture: \"Menu\"; onClicked: dialogs.show(rename, this) }\n"
            "    Image { source: Pictures.icon(\"NoPlan\", Theme.textColor) }\n"
            "    property var k: KindViews.tileType(\"SW_LIGHT\")\n"
            "    property url u: Qt.resolvedUrl(\"../ticket/TicketConversationPage.qml\")\n"
            "    property url v: Qt.resolvedUrl(\"picture.png\")\n"
            "}\n"));
        QStringList found;
        for (const NameUse &use : namesIn(file))
            found.append(QStringLiteral("%1:%2@%3").arg(int(use.kind)).arg(use.name).arg(file.lineOf(use.offset)));
        found.sort();
        QStringList expected{
            "0:ok@3", "0:continue@4", "0:retry@4",
            "3:LampOn@6", "3:Wifi@9", "3:Menu@11", "3:NoPlan@12",
            "2:SW_LIGHT@13", "4:../ticket/TicketConversationPage.qml@14",
        };
        expected.sort();
        QCOMPARE(found, expected);
    }

    // The checks themselves, on names known to be good and bad.
    void checksTellGoodFromBad()
    {
        QVERIFY(textKeyProblem(QStringLiteral("ok")).isEmpty());
        QCOMPARE(textKeyProblem(QStringLiteral("noSuchTextKey")), QStringLiteral("is not in the text table"));
        RenderCheck rc;
        QVERIFY(typeProblem(rc.engine(), QStringLiteral("ConfirmationDialog")).isEmpty());
        QVERIFY(typeProblem(rc.engine(), QStringLiteral("Picture")).isEmpty());
        QVERIFY(!typeProblem(rc.engine(), QStringLiteral("NoSuchDialog")).isEmpty());
        QVERIFY(!typeProblem(rc.engine(), QStringLiteral("Item {} Rectangle")).isEmpty());
        QVERIFY(kindNames().contains(QStringLiteral("SW_LIGHT")));
        QVERIFY(!kindNames().contains(QStringLiteral("SWL")));
        QVERIFY(imagesListFromName(QStringLiteral("LampOn")));
        QVERIFY(!imagesListFromName(QStringLiteral("lampOn")));
        QVERIFY(pictureTableNames().contains(QStringLiteral("LampOn")));
    }

    void textKeysAreInTheTable()
    {
        QStringList problems;
        int checked = 0;
        for (const QmlSource &file : std::as_const(m_files))
            for (const NameUse &use : namesIn(file))
                if (use.kind == NameKind::TextKey) {
                    ++checked;
                    const QString problem = textKeyProblem(use.name);
                    if (!problem.isEmpty())
                        problems.append(QStringLiteral("%1: text key \"%2\" %3")
                                            .arg(where(file, use.offset), use.name, problem));
                }
        QVERIFY2(checked > 50, "no text keys found: the reader is broken");
        reportAll(problems);
    }

    // Loc.s reads a key of the tables as a property of the views' text
    // class: every key of the tables is one, holding the key's text.
    void everyTableKeyIsAViewText()
    {
        const QStringList keys = AppLocalizations::keys();
        QCOMPARE(LocKeys::kCount, int(keys.size()));
        Loc &loc = RenderCheck::views().loc();
        LocKeys *texts = loc.s();
        for (const QString &key : keys) {
            const QByteArray name = key.toUtf8();
            QVERIFY2(texts->metaObject()->indexOfProperty(name.constData()) >= 0, name.constData());
            QCOMPARE(texts->property(name.constData()).toString(), loc.text(key));
        }
    }

    void dialogAndTileTypesAreInTheModule()
    {
        RenderCheck rc; // an engine that imports the module as the client does
        const QSet<QString> kinds = kindNames();
        QStringList problems;
        int checked = 0;
        for (const QmlSource &file : std::as_const(m_files))
            for (const NameUse &use : namesIn(file)) {
                QString problem;
                switch (use.kind) {
                case NameKind::Type:
                    problem = typeProblem(rc.engine(), use.name);
                    break;
                case NameKind::Kind:
                    if (!kinds.contains(use.name))
                        problem = QStringLiteral("is not an item kind");
                    break;
                case NameKind::QmlFile: {
                    // Resolved as the engine resolves it: beside the file in
                    // the modules' resources, where the top module's folder
                    // is not part of the path.
                    const QString dir = QFileInfo(QStringLiteral(":/Quorvel/") + file.path).path();
                    if (!QFileInfo::exists(QDir::cleanPath(QDir(dir).filePath(use.name))))
                        problem = QStringLiteral("is not a file of the module");
                    break;
                }
                case NameKind::TextKey:
                case NameKind::Picture:
                    continue;
                }
                ++checked;
                if (!problem.isEmpty())
                    problems.append(QStringLiteral("%1: \"%2\" %3").arg(where(file, use.offset), use.name, problem));
            }
        QVERIFY2(checked > 0, "no dialog types found: the reader is broken");
        reportAll(problems);
    }

    void pictureNamesAreInThePictureTable()
    {
        const QSet<QString> table = pictureTableNames();
        QVERIFY2(table.size() >= kImagesListCount, "the picture table was not read");
        QStringList problems;
        int checked = 0;
        for (const QmlSource &file : std::as_const(m_files))
            for (const NameUse &use : namesIn(file))
                if (use.kind == NameKind::Picture) {
                    ++checked;
                    QString problem;
                    if (!imagesListFromName(use.name))
                        problem = QStringLiteral("is not an ImagesList name");
                    else if (!table.contains(use.name))
                        problem = QStringLiteral("is missing from the picture table");
                    if (!problem.isEmpty())
                        problems.append(QStringLiteral("%1: picture \"%2\" %3")
                                            .arg(where(file, use.offset), use.name, problem));
                }
        QVERIFY2(checked > 10, "no picture names found: the reader is broken");
        reportAll(problems);
    }
};

QTEST_MAIN(TestQmlNames)
#include "tst_qml_names.moc"
