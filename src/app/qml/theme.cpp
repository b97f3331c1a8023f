/*
 * Turns the palette, fonts and widget styles into values QML can bind to. Colours are picked at
 * each read, so a change of mode has to update m_manager first and then announce the change. The
 * font follows the language held by Loc. The object QML receives belongs to the current view
 * session's parts and is not made here.
 */
#include "qml/theme.h"

#include "classes/app_localizations.h"
#include "constants/themes.h"
#include "qml/app_fonts.h"
#include "qml/loc.h"
#include "qml/view_parts.h"
#include "qml/view_session.h"

#include <QQmlEngine>

Theme::Theme(const StorageManager &store, Loc &loc) : m_loc(loc), m_manager(store)
{
    appfonts::load();
    // The signal is forwarded without storing a family, because logicalFontFamily() asks Loc for
    // the language at each read.
    connect(&loc, &Loc::languageChanged, this, &Theme::fontChanged);
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = &ViewParts::of(viewSession()).theme();
    // The theme is reached by reference through ViewParts, so the engine must not delete it.
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

QString Theme::logicalFontFamily() const
{
    return themes::fontFamilyFor(m_loc.language());
}

QString Theme::fontFamily() const { return appfonts::family(logicalFontFamily()); }

QString Theme::sevenSegmentFamily() const { return appfonts::family(QStringLiteral("SevenSegment")); }

QColor Theme::accent() const { return color(isDark() ? 0xff448aff : 0xff3f51b5); }
QColor Theme::onAccent() const { return color(0xffffffff); }
QColor Theme::danger() const { return color(isDark() ? 0xffff5252 : 0xffd32f2f); }
QColor Theme::warning() const { return color(isDark() ? 0xffffc107 : 0xffef6c00); }
QColor Theme::success() const { return color(isDark() ? 0xff66bb6a : 0xff2e7d32); }
QColor Theme::on() const { return color(isDark() ? 0xffffc107 : 0xffff8f00); }
QColor Theme::off() const { return color(isDark() ? 0xff5b5b5b : 0xff9e9e9e); }
QColor Theme::surface() const { return color(m_manager.flowMenuColor); }
QColor Theme::surfaceRaised() const { return color(isDark() ? 0xff37474f : 0xffffffff); }
// The top byte is alpha: 0x1f is 31 of 255, about 12 percent, so the surface beneath shows
// through.
QColor Theme::divider() const { return color(isDark() ? 0x1fffffff : 0x1f000000); }
QColor Theme::outline() const { return color(isDark() ? 0xff5b5b5b : 0xffbdbdbd); }
QColor Theme::scrim() const { return color(isDark() ? 0xcc000000 : 0x8a000000); }
QColor Theme::knob() const { return color(0xffffffff); }
QColor Theme::shadow() const { return color(0x10000000); }

void Theme::setDark(bool dark)
{
    // Setting the mode already in force emits nothing, which spares the bindings a needless
    // update.
    if (dark == m_manager.isDark)
        return;
    // Bindings read the colours again while the signal is emitted, so the manager has to hold the
    // new mode by then.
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
    // Without a border, borderColor is still present as transparent, so a view can bind to it in
    // both cases.
    return {{QStringLiteral("background"), color(s.background)},
            {QStringLiteral("backgroundDark"), color(s.backgroundDark)},
            {QStringLiteral("backgroundLight"), color(s.backgroundLight)},
            {QStringLiteral("textColor"), color(s.textColor)},
            {QStringLiteral("padding"), s.padding},
            {QStringLiteral("radius"), s.radius},
            {QStringLiteral("hasBorder"), s.hasBorder},
            {QStringLiteral("borderColor"), s.hasBorder ? color(s.borderColor) : QColor(Qt::transparent)}};
}
