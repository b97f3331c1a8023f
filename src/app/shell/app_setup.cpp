#include "shell/app_setup.h"
#include "toolkit/dialog_host.h"
#include "shell/dialog_types.h"
#include "items/kind_dialogs.h"
#include "building/building_page_parts.h"
#include "shell/ticket_page.h"
#include "toolkit/view_session.h"

#include "toolkit/app_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

namespace {

// The toolkit's buttons (and every row or tile built on them) take Space
// alone; a person at a keyboard presses Enter. Enter on a focused button is
// therefore handed to it as Space, so it looks pressed while the key is
// down and clicks on release, exactly as Space does. Text fields and
// anything else keep their own Enter.
class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QQuickItem *focused = window->activeFocusItem();
        if (!focused || !focused->inherits("QQuickAbstractButton") || !focused->isEnabled())
            return false;
        QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
        QCoreApplication::sendEvent(window, &space);
        return true;
    }
};

} // namespace

namespace appsetup {

void prepare()
{
    appfonts::load();
    // Texts that do not bind a family still get the bundled one, so Persian
    // never depends on the fonts of the machine.
    QFont font = QGuiApplication::font();
    font.setFamily(appfonts::family(QStringLiteral("IranYekan")));
    QGuiApplication::setFont(font);
    // The toolkit theme is Material, dark; an explicit QT_QUICK_CONTROLS_STYLE wins.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    static bool enterInstalled = false;
    if (!enterInstalled && qApp) {
        enterInstalled = true;
        qApp->installEventFilter(new EnterPressesButtons(qApp));
    }
    // Every session's dialog host opens the app's dialogs by name and
    // answers the kinds' requests.
    static bool dialogsExtended = false;
    if (!dialogsExtended) {
        dialogsExtended = true;
        DialogHost::extendEach([](DialogHost &host, ViewParts &) { host.addTypes(DialogTypes::all()); });
        DialogHost::extendEach(KindDialogs::attach);
        // The building page's bar and its support conversation are pages of
        // the shell's.
        BuildingPageParts::handDown({QStringLiteral("widgets/FlowMenu.qml"),
                                     QStringLiteral("views/ticket/TicketConversationPage.qml"),
                                     [](int buildingId) { return TicketPage::openIn(viewSession(), buildingId); }});
    }
}

void configureEngine(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
}

} // namespace appsetup
