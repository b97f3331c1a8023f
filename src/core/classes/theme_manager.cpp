/*
 * Fills every colour and button style for one variant, and picks that variant from the settings
 * store. The constructor builds the dark palette, asks loadTheme() for the stored choice and
 * builds again for it. A later initTheme() call switches the variant the same way, but does not
 * write the choice to the store.
 */
#include "classes/theme_manager.h"

#include "classes/storage_manager.h"

#include <QDebug>

#include <exception>

namespace {

ButtonStyle _style(quint32 dark, quint32 light, bool isDark, quint32 textColor, int padding)
{
    ButtonStyle s;
    s.backgroundDark = dark;
    s.backgroundLight = light;
    s.background = isDark ? dark : light;
    s.textColor = textColor;
    s.padding = padding;
    return s;
}

} // namespace

ThemeManager::ThemeManager(const StorageManager &store)
{
    // The dark palette first, so that anything built before the stored choice
    // is known still has colours.
    initTheme();
    initTheme(loadTheme(store));
}

void ThemeManager::initTheme(bool dark)
{
    isDark = dark;
    dialogBackground = dark ? 0xff1d1d1d : 0xffe8e8e8;
    buildingBackground = dark ? 0xff171717 : 0xfff4f4f2;
    textColor = dark ? 0xfff5f5f5 : 0xc0151515;
    // The alpha is hexadecimal: 0x36 is 54 of 255, about 21 % opaque.
    textColor36 = dark ? 0x36ffffff : 0x36171717;
    appBarColor = dark ? 0xff202020 : 0xffe8e8e8;
    flowMenuColor = dark ? 0xff252525 : 0xffd3d3d3;

    // The styles copy textColor, so it has to be set for this variant before they are built.
    simpleButtonStyle = _style(0xe8212121, 0xdce2e2e2, dark, textColor, 10);
    zeroPaddingButtonStyle = _style(0xc1242424, 0x9ad8d8d8, dark, textColor, 0);
    groupButtonStyle = _style(MaterialColors::indigo, MaterialColors::black26, dark, textColor, 0);
    groupButtonStyle.hasBorder = true;
    groupButtonStyle.borderColor = MaterialColors::white;
    accentButtonStyle = _style(MaterialColors::red, MaterialColors::red, dark, 0xffffffff, 10);
    deleteButtonStyle = _style(MaterialColors::redAccent, MaterialColors::redAccent, dark,
                               MaterialColors::white, 10);
    infoButtonStyle = _style(0xe8212121, 0xdce2e2e2, dark, MaterialColors::blueAccent, 10);
}

bool ThemeManager::loadTheme(const StorageManager &store)
{
    try {
        // An absent key reads as "", which differs from "false", so a fresh store gives dark;
        // "False" does too.
        return store.readString(QStringLiteral("isDark")) != QLatin1String("false");
    } catch (const std::exception &e) {
        qWarning() << "ThemeManager: cannot read the theme, using dark:" << e.what();
    }
    return true;
}

InputTextStyle ThemeManager::simpleInputTextStyle(const QString &hintText) const
{
    InputTextStyle style;
    style.hintText = hintText;
    return style;
}
