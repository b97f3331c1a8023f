/*
 * Turns one flag, m_dark, into the colours and button styles the views bind to, and the current
 * language into a font family. Nothing is cached: getters work out their value on each call, so a
 * variant change needs only the flag and paletteChanged. Fixed colours are ARGB numbers, while
 * text over fills and values on tiles are chosen by measured contrast, which rests on luminance().
 * The tile colour is itself computed from a button style and the page background, so changing
 * either also shifts the values drawn on tiles.
 */
#include "toolkit/theme.h"

#include "classes/app_localizations.h"
#include "classes/storage_manager.h"
#include "constants/status_tone.h"
#include "constants/themes.h"
#include "toolkit/app_fonts.h"
#include "toolkit/loc.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include <QDebug>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace {

// The Material Design colours the button styles are built from.
constexpr quint32 kIndigo = 0xff3f51b5;
constexpr quint32 kRed = 0xfff44336;
constexpr quint32 kRedAccent = 0xffff5252;
constexpr quint32 kBlueAccent = 0xff448aff;
constexpr quint32 kWhite = 0xffffffff;
constexpr quint32 kNearBlack = 0xff101010;
constexpr quint32 kBlack26 = 0x42000000; // black at 26 % opacity
constexpr quint32 kBlack54 = 0x8a000000; // black at 54 % opacity

// Text and icons over the variant's backgrounds.
quint32 textArgb(bool dark) { return dark ? 0xfff5f5f5 : 0xc0151515; }

// One raised-button style; `background` is the one of the variant shown,
// both variants' backgrounds are kept so a view can show either.
QVariantMap buttonStyle(bool dark, quint32 backgroundDark, quint32 backgroundLight, quint32 text, int padding,
                        std::optional<quint32> border = {})
{
    // The keys are a contract with the views and with tile(), which reads "background" back by
    // name. The text colour is a single value, so callers pick it for the variant shown.
    return {{QStringLiteral("background"), Theme::color(dark ? backgroundDark : backgroundLight)},
            {QStringLiteral("backgroundDark"), Theme::color(backgroundDark)},
            {QStringLiteral("backgroundLight"), Theme::color(backgroundLight)},
            {QStringLiteral("textColor"), Theme::color(text)},
            {QStringLiteral("padding"), padding},
            {QStringLiteral("radius"), 10},
            {QStringLiteral("hasBorder"), border.has_value()},
            {QStringLiteral("borderColor"), border ? Theme::color(*border) : QColor(Qt::transparent)}};
}

} // namespace

// The variant is read from the store once, here; later changes come through setDark(). The Loc is
// kept by reference and must outlive the theme.
Theme::Theme(const StorageManager &store, Loc &loc) : m_loc(loc), m_dark(storedDark(store))
{
    appfonts::load();
    // fontFamily asks m_loc anew on each read, so passing the signal on is enough to refresh it.
    connect(&loc, &Loc::languageChanged, this, &Theme::fontChanged);
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = &ViewParts::of(viewSession()).theme();
    // The session's parts hold this theme. Without the explicit ownership the engine would take
    // the singleton as its own and delete it.
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

QString Theme::logicalFontFamily() const
{
    return themes::fontFamilyFor(m_loc.language());
}

QString Theme::fontFamily() const { return appfonts::family(logicalFontFamily()); }

QString Theme::sevenSegmentFamily() const { return appfonts::family(QStringLiteral("SevenSegment")); }

bool Theme::storedDark(const StorageManager &store)
{
    // The constructor calls this in its initialiser list, so an escaping exception would stop the
    // theme from being built. The comparison is exact: "False" also means dark.
    try {
        return store.readString(QStringLiteral("isDark")) != QLatin1String("false");
    } catch (const std::exception &e) {
        qWarning() << "Theme: cannot read the stored variant, using dark:" << e.what();
    }
    return true;
}

QColor Theme::dialogBackground() const { return color(isDark() ? 0xff1d1d1d : 0xffe8e8e8); }
QColor Theme::buildingBackground() const { return color(isDark() ? 0xff171717 : 0xfff4f4f2); }
// See-through in the light variant (alpha 0xc0, about 75 %), so the shade seen depends on what
// lies beneath.
QColor Theme::textColor() const { return color(textArgb(isDark())); }
// The 0x36 is a hexadecimal alpha, 54 of 255: about 21 % opacity, not 36 %.
QColor Theme::textColor36() const { return color(isDark() ? 0x36ffffff : 0x36171717); }
QColor Theme::appBarColor() const { return color(isDark() ? 0xff202020 : 0xffe8e8e8); }
QColor Theme::flowMenuColor() const { return color(isDark() ? 0xff252525 : 0xffd3d3d3); }

// These repeat the values of kBlueAccent and kIndigo as literals, so a change to those constants
// does not reach the accent.
QColor Theme::accent() const { return color(isDark() ? 0xff448aff : 0xff3f51b5); }
// White on the dark palette's light blue stood at 3.3:1; a dark label keeps
// the fill as it is and reads at 5.7:1 (the light palette's deep fills keep
// white).
QColor Theme::onAccent() const { return color(isDark() ? kNearBlack : kWhite); }
QColor Theme::onTone() const { return color(kWhite); }
// The light variants are dark enough to be read as text on the light pages.
QColor Theme::danger() const { return color(isDark() ? 0xffff5252 : 0xffc62828); }
QColor Theme::warning() const { return color(isDark() ? 0xffffc107 : 0xffa84300); }
QColor Theme::success() const { return color(isDark() ? 0xff66bb6a : 0xff1b5e20); }
QColor Theme::on() const { return color(isDark() ? 0xffffc107 : 0xffff8f00); }
QColor Theme::off() const { return color(isDark() ? 0xff5b5b5b : 0xff9e9e9e); }
QColor Theme::surface() const { return flowMenuColor(); }
QColor Theme::surfaceRaised() const { return color(isDark() ? 0xff37474f : 0xffffffff); }
QColor Theme::divider() const { return color(isDark() ? 0x1fffffff : 0x1f000000); }
QColor Theme::outline() const { return color(isDark() ? 0xff5b5b5b : 0xffbdbdbd); }
QColor Theme::scrim() const { return color(isDark() ? 0xcc000000 : 0x8a000000); }
QColor Theme::onScrim() const { return color(kWhite); }
QColor Theme::pageDot() const { return color(0xff808080); }
QColor Theme::knob() const { return color(kWhite); }
QColor Theme::shadow() const { return color(0x10000000); }

QColor Theme::tone(int statusTone) const
{
    // A number that matches no case falls out of the switch to the invalid colour below, which
    // onToneOf() and valueOnTile() both test for.
    switch (StatusTone(statusTone)) {
    case StatusTone::Idle: return color(0xff9e9e9e);
    case StatusTone::Pending: return color(0xff673ab7);
    case StatusTone::Good: return color(0xff4caf50);
    case StatusTone::Busy: return color(0xffffeb3b);
    case StatusTone::Fault: return color(0xfff44336);
    case StatusTone::Stopped: return color(kRedAccent);
    }
    return {};
}

QColor Theme::onToneOf(int statusTone) const
{
    // White on the dark tones, near-black on the light ones (idle grey,
    // busy yellow, good green), whichever reads better.
    const QColor fill = tone(statusTone);
    if (!fill.isValid())
        return onTone();
    return onFill(fill);
}

QColor Theme::onFill(const QColor &fill) const
{
    // White and black themselves: one of them stands at 4.5:1 on any colour.
    const QColor light = color(kWhite);
    const QColor dark = color(0xff000000);
    // The two ratios cross at a luminance of about 0.18, where both are near 4.6:1. The busy
    // yellow (about 0.81) gives white 1.2:1 and black 17:1, so black wins; a tie goes to white.
    return contrast(light, fill) >= contrast(dark, fill) ? light : dark;
}

QColor Theme::valueOnTile(const QColor &coloured) const
{
    QColor value = coloured;
    // An invalid colour, such as the tone of an unknown status, is handed back still invalid.
    if (!value.isValid() || isDark())
        return value;
    const QColor under = tile();
    // Each darker(110) divides the HSV value by 1.1 and keeps the hue, so yellow stays a yellow.
    // Busy yellow starts near 1.05:1 on the light tile and is darkened until it reaches 4.5:1. The
    // step limit bounds the loop; 40 steps would leave about 1/45 of the brightness.
    for (int step = 0; step < 40 && contrast(value, under) < 4.5; ++step)
        value = value.darker(110);
    return value;
}

QColor Theme::tile() const
{
    const QColor card = zeroPaddingButtonStyle().value(QStringLiteral("background")).value<QColor>();
    const QColor page = buildingBackground();
    // Plain alpha blending of the card over the page. In the light variant alpha is 154/255, about
    // 0.6, so red is 216 * 0.6 + 244 * 0.4, about 227. The result is opaque, as contrast() needs
    // of its surface.
    const double a = card.alphaF();
    return QColor::fromRgbF(card.redF() * a + page.redF() * (1 - a), card.greenF() * a + page.greenF() * (1 - a),
                            card.blueF() * a + page.blueF() * (1 - a));
}

double Theme::luminance(const QColor &c)
{
    // Undoes the sRGB curve before weighting, since the weights hold for linear light. Black gives
    // 0 and white gives 1; alpha is ignored.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Theme::contrast(const QColor &text, const QColor &surface)
{
    // A see-through text colour is read as drawn: over its surface.
    const double a = text.alphaF();
    const QColor drawn = QColor::fromRgbF(text.redF() * a + surface.redF() * (1 - a),
                                          text.greenF() * a + surface.greenF() * (1 - a),
                                          text.blueF() * a + surface.blueF() * (1 - a));
    const double l1 = luminance(drawn), l2 = luminance(surface);
    // Larger over smaller makes the order of the two luminances irrelevant. The 0.05 keeps the
    // divisor above zero and sets the upper limit: white on black is 1.05 / 0.05 = 21.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

QVariantMap Theme::simpleButtonStyle() const
{
    return buttonStyle(isDark(), 0xe8212121, 0xdce2e2e2, textArgb(isDark()), 10);
}
QVariantMap Theme::zeroPaddingButtonStyle() const
{
    return buttonStyle(isDark(), 0xc1242424, 0x9ad8d8d8, textArgb(isDark()), 0);
}
QVariantMap Theme::groupButtonStyle() const
{
    // The only style that passes a border, which is what sets hasBorder.
    return buttonStyle(isDark(), kIndigo, kBlack26, textArgb(isDark()), 0, kWhite);
}
QVariantMap Theme::accentButtonStyle() const { return buttonStyle(isDark(), kRed, kRed, kWhite, 10); }
QVariantMap Theme::deleteButtonStyle() const { return buttonStyle(isDark(), kRedAccent, kRedAccent, kWhite, 10); }
QVariantMap Theme::infoButtonStyle() const { return buttonStyle(isDark(), 0xe8212121, 0xdce2e2e2, kBlueAccent, 10); }

void Theme::setDark(bool dark)
{
    // Without this check, setting the same variant again would make every palette binding
    // re-evaluate for nothing.
    if (dark == m_dark)
        return;
    // Set before the signal: bindings read the getters while it is being emitted and would
    // otherwise fetch the old colours.
    m_dark = dark;
    emit paletteChanged();
}

QVariantMap Theme::simpleInputTextStyle(const QString &hintText) const
{
    return {{QStringLiteral("hintText"), hintText},
            {QStringLiteral("radius"), 15},
            {QStringLiteral("outlineColor"), color(kBlack54)}};
}
