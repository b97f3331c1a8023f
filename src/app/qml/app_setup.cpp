#include "qml/app_setup.h"

#include "qml/app_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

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
}

void configureEngine(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
}

} // namespace appsetup
