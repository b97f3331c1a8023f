// Escape closes every dialog, picker and popup of the module, and every modal
// one sits on the same backdrop. One row per popup type of the module: a file
// whose root is a popup type, directly or through another type of the module
// (a dialog added later joins the table by itself). Each is opened the way
// the client opens it (DialogHost over a page; an item dialog with a sample
// item of its kind from the fixture account), in Persian and English, and a
// real Escape key must close it. The rows of one language share one page (one
// engine for the whole run), so the module's types are compiled once, not
// once a row; a row that fails or leaves a popup behind gets a fresh page.

#include "constants/app_config.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/user.h"
#include "qml/dialog_host.h"
#include "qml/dialog_types.h"
#include "qml/item_object.h"
#include "qml/item_objects.h"
#include "qml/kind_views.h"
#include "qml/loc.h"
#include "qml/view_parts.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/fast_animations.h"
#include "support/render_check.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include "support/test_session.h"

namespace {

// The popup types of Qt Quick Controls a module type may be built on.
const QSet<QString> kControlsPopups{QStringLiteral("Popup"), QStringLiteral("Drawer"), QStringLiteral("Menu"),
                                     QStringLiteral("Dialog"), QStringLiteral("ToolTip")};

// Type name -> the type its file's root object is.
QMap<QString, QString> moduleRoots()
{
    static const QRegularExpression root(QStringLiteral("^([A-Z][A-Za-z0-9_]*)\\s*\\{"),
                                         QRegularExpression::MultilineOption);
    QMap<QString, QString> roots;
    QDirIterator it(QStringLiteral(":/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch m = root.match(QString::fromUtf8(file.readAll()));
        if (m.hasMatch())
            roots.insert(QFileInfo(path).completeBaseName(), m.captured(1));
    }
    return roots;
}

// Whether `type` is built on `base` through the module's types.
bool builtOn(const QMap<QString, QString> &roots, QString type, const QSet<QString> &bases)
{
    for (int depth = 0; depth < 16 && roots.contains(type); ++depth) {
        type = roots.value(type);
        if (bases.contains(type))
            return true;
    }
    return bases.contains(type);
}

QStringList popupTypes()
{
    const QMap<QString, QString> roots = moduleRoots();
    QStringList types;
    // The snackbar is a message above the dialogs, not one of them: Escape
    // belongs to the dialog under it, and a tap or its time puts it away.
    for (auto it = roots.cbegin(); it != roots.cend(); ++it)
        if (builtOn(roots, it.key(), kControlsPopups) && it.key() != QLatin1String("SnackbarPopup"))
            types << it.key();
    return types;
}

std::shared_ptr<User> fixtureAccount()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const std::optional<Json> j = json::parse(file.readAll().toStdString());
    return j ? User::fromJson(*j) : nullptr;
}

} // namespace

class TestEscapeKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each row waits for a popup's opening and closing fade, of which
        // only the end matters.
        m_animations = std::make_unique<FastAnimations>(10);
        // Nothing leaves the test: every command a dialog sends is dropped.
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
        m_user = fixtureAccount();
        QVERIFY(m_user && !m_user->buildings.empty());
        for (const auto &b : m_user->buildings)
            b->device_id = 0; // no board is reached from a test
        currentSession().auth().setUser(m_user);
        // Nor does a cloud call (a dialog asking for a newer remote library):
        // a closed loopback port, never a name that must be looked up.
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
        currentSession().settings().secondServer = QStringLiteral("https://127.0.0.1:9");
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/gallery/samples.json"));
        if (file.open(QIODevice::ReadOnly))
            m_samples = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(m_scratch.isValid());
        // A white page, so that a light backdrop would show.
        QFile scene(m_scratch.filePath(QStringLiteral("EscapeScene.qml")));
        QVERIFY(scene.open(QIODevice::WriteOnly));
        scene.write("import QtQuick\nRectangle { objectName: \"escapeScene\"; color: \"white\" }\n");
    }
    void cleanupTestCase()
    {
        m_rc.reset();
        m_animations.reset();
        currentSession().auth().setUser(nullptr);
    }

    void escapeClosesEveryPopupType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("language");
        const QStringList types = popupTypes();
        // The table must hold the shared bases and the plain pickers at least.
        for (const char *known : {"BaseDialogStructure", "ModalPopup", "ConfirmationDialog", "ItemDialog",
                                  "HeroDialogRoute", "TwoButtonsDialog", "NumberPickerDialog", "PickerDialog",
                                  "CodePadDialog", "NoticeDialog"})
            QVERIFY2(types.contains(QString::fromLatin1(known)), known);
        // Language by language, so that consecutive rows share their page.
        for (const char *language : {"fa", "en"})
            for (const QString &type : types)
                QTest::addRow("%s %s", qPrintable(type), language) << type << QString::fromLatin1(language);
    }

    void escapeClosesEveryPopupType()
    {
        QFETCH(QString, type);
        QFETCH(QString, language);
        QQuickItem *page = pageIn(language);
        QVERIFY2(page, qPrintable(m_rc->error()));
        RenderCheck &rc = *m_rc;

        QPointer<QObject> dialog = open(type, page);
        QVERIFY2(dialog, qPrintable(type + QStringLiteral(" does not open")));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QVERIFY(dialog->property("opened").toBool());

        // Every modal popup sits on the one scrim of the theme: dark over a
        // white page in the dark palette.
        if (dialog->property("modal").toBool() && dialog->property("dim").toBool()) {
            QVERIFY2(RenderCheck::findIn(rc.window()->contentItem(), QStringLiteral("modalScrim"), true),
                     qPrintable(type + QStringLiteral(" has another backdrop")));
            // A dialog as large as the window covers the corner itself.
            const QPointF cornerPoint(1, rc.image().height() - 2);
            bool covered = false;
            for (const char *part : {"background", "contentItem"}) {
                if (auto *item = qvariant_cast<QQuickItem *>(dialog->property(part)))
                    covered = covered || item->mapRectToScene(item->boundingRect()).contains(cornerPoint);
            }
            const QColor corner = rc.image().pixelColor(cornerPoint.toPoint());
            QVERIFY2(covered || corner.lightness() < 80, qPrintable(type + QStringLiteral(": ") + corner.name()));
        }

        QTest::keyClick(rc.window(), Qt::Key_Escape);
        QTRY_VERIFY2(!dialog || !dialog->property("visible").toBool(), qPrintable(type + QStringLiteral(" stays open")));
    }

    // The next row starts on a clean page: the closed dialog is gone (and
    // with it its backdrop, which the next row's scrim check must not find),
    // or the page is thrown away.
    void cleanup()
    {
        if (!m_rc)
            return;
        const bool clean = !QTest::currentTestFailed()
                           && QTest::qWaitFor([] { return RenderCheck::views().dialogs().openDialogs().isEmpty(); },
                                              5000)
                           && !popupLeftOpen();
        if (!clean)
            m_rc.reset();
    }

private:
    // The page of a language, made once and kept while its rows pass (the
    // engine, and the types it compiled, live as long as the RenderCheck).
    QQuickItem *pageIn(const QString &language)
    {
        if (m_rc && m_pageLanguage == language && RenderCheck::views().loc().language() == language && m_page)
            return m_page;
        if (!m_rc)
            m_rc = std::make_unique<RenderCheck>();
        m_page = m_rc->render(QUrl::fromLocalFile(m_scratch.filePath(QStringLiteral("EscapeScene.qml"))).toString(),
                              {900, 650}, language, true);
        m_pageLanguage = language;
        if (!m_page)
            return nullptr;
        m_rc->window()->requestActivate();
        if (!QTest::qWaitForWindowActive(m_rc->window())) {
            m_page = nullptr;
            return nullptr;
        }
        return m_page;
    }

    // Any popup of the window still shown (a dialog's own pickers included).
    bool popupLeftOpen() const
    {
        if (!m_rc->window())
            return true;
        const auto objects = m_rc->window()->contentItem()->findChildren<QObject *>();
        return std::any_of(objects.cbegin(), objects.cend(), [](const QObject *o) {
            return o->inherits("QQuickPopup") && o->property("visible").toBool();
        });
    }

    // What the type needs to open as the client opens it: an item dialog gets
    // a sample item of its kind; the shared dialogs their gallery samples.
    // A dialog by its row of the table of dialogs; a frame or menu (no
    // dialog of its own) made from its type.
    QObject *open(const QString &type, QQuickItem *page)
    {
        DialogHost &host = RenderCheck::views().dialogs();
        if (DialogTypes::contains(type))
            return host.openWith(type, properties(type), page);
        auto *component = new QQmlComponent(qmlEngine(page), page);
        component->setData(QStringLiteral("import Quorvel\n%1 {}\n").arg(type).toUtf8(),
                           QUrl(QStringLiteral("qrc:/escape/%1.qml").arg(type)));
        return host.show(component, page);
    }

    QVariantMap properties(const QString &type) const
    {
        QVariantMap props;
        const QJsonObject sample = m_samples.value(type).toObject();
        for (auto it = sample.begin(); it != sample.end(); ++it)
            if (!it.value().toString().startsWith(QLatin1String("$item:"))
                && !it.value().toString().startsWith(QLatin1String("$session:"))
                && !it.value().toString().startsWith(QLatin1String("$qml:")))
                props.insert(it.key(), it.value().toVariant());
        const std::shared_ptr<Building> home = m_user->buildings.front();
        std::optional<ItemTypes> kind;
        for (const KindView &row : KindViews::rows())
            if (row.dialog == type)
                kind = row.kind;
        static const QMap<QString, QString> roots = moduleRoots();
        if (kind || builtOn(roots, type, {QStringLiteral("ItemDialog")}) || type == QLatin1String("ItemDialog")) {
            for (const std::shared_ptr<Item> &item : home->items)
                if (item && (!kind || item->kind() == *kind)) {
                    ItemObject *object = RenderCheck::views().items().forItem(home->id, item->id);
                    props.insert(QStringLiteral("item"), QVariant::fromValue<QObject *>(object));
                    break;
                }
        }
        return props;
    }

    std::shared_ptr<User> m_user;
    QJsonObject m_samples;
    QTemporaryDir m_scratch;
    std::unique_ptr<RenderCheck> m_rc;
    std::unique_ptr<FastAnimations> m_animations;
    QPointer<QQuickItem> m_page;
    QString m_pageLanguage;
};

QTEST_MAIN(TestEscapeKeys)
#include "tst_escape_keys.moc"
