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
#include "toolkit/dialog_host.h"
#include "shell/dialog_types.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/kind_views.h"
#include "toolkit/loc.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/fast_animations.h"
#include "support/module_popups.h"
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


class TestEscapeKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each row waits for a popup's opening and closing fade, of which
        // only the end matters.
        m_animations = std::make_unique<FastAnimations>(10);
        m_popups = std::make_unique<ModulePopups>();
        QVERIFY(m_popups->ready());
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
        m_popups.reset();
    }

    void escapeClosesEveryPopupType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("language");
        const QStringList types = ModulePopups::types();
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

        QPointer<QObject> dialog = m_popups->open(type, page);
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

    std::unique_ptr<ModulePopups> m_popups;
    QTemporaryDir m_scratch;
    std::unique_ptr<RenderCheck> m_rc;
    std::unique_ptr<FastAnimations> m_animations;
    QPointer<QQuickItem> m_page;
    QString m_pageLanguage;
};

QTEST_MAIN(TestEscapeKeys)
#include "tst_escape_keys.moc"
