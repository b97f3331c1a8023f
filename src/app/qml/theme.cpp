#include "qml/theme.h"

#include "classes/app_localizations.h"
#include "constants/themes.h"
#include "qml/app_fonts.h"
#include "qml/loc.h"

#include <QQmlEngine>

Theme::Theme()
{
    appfonts::load();
    connect(Loc::instance(), &Loc::languageChanged, this, &Theme::fontChanged);
}

Theme *Theme::instance()
{
    static Theme *theme = new Theme(); // lives until the process ends
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = instance();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

QString Theme::logicalFontFamily() const
{
    return themes::fontFamilyFor(AppLocalizations::code(AppLocalizations::current()));
}

QString Theme::fontFamily() const { return appfonts::family(logicalFontFamily()); }

QString Theme::sevenSegmentFamily() const { return appfonts::family(QStringLiteral("SevenSegment")); }

void Theme::setDark(bool dark)
{
    if (dark == m_manager.isDark)
        return;
    m_manager.initTheme(dark);
    emit paletteChanged();
}

QVariantMap Theme::simpleInputTextStyle(const QString &hintText) const
{
    const InputTextStyle s = m_manager.simpleInputTextStyle(hintText);
    return {{QStringLiteral("hintText"), s.hintText},
            {QStringLiteral("radius"), s.radius},
            {QStringLiteral("outlineColor"), color(s.outlineColor)}};
}

QVariantMap Theme::style(const ButtonStyle &s)
{
    return {{QStringLiteral("background"), color(s.background)},
            {QStringLiteral("backgroundDark"), color(s.backgroundDark)},
            {QStringLiteral("backgroundLight"), color(s.backgroundLight)},
            {QStringLiteral("textColor"), color(s.textColor)},
            {QStringLiteral("padding"), s.padding},
            {QStringLiteral("radius"), s.radius},
            {QStringLiteral("hasBorder"), s.hasBorder},
            {QStringLiteral("borderColor"), s.hasBorder ? color(s.borderColor) : QColor(Qt::transparent)}};
}
