#pragma once
// The palette of every view: a dark and a light variant, chosen by the stored
// setting "isDark", with the client's button styles. Colours are 32-bit ARGB
// (0xAARRGGBB) so the palette stays free of any GUI library; the views turn
// them into their own colour type.

#include <QString>
#include <QtGlobal>

// The Material Design palette colours the styles are built from.
namespace MaterialColors {
inline constexpr quint32 indigo = 0xff3f51b5;
inline constexpr quint32 red = 0xfff44336;
inline constexpr quint32 redAccent = 0xffff5252;
inline constexpr quint32 blueAccent = 0xff448aff;
inline constexpr quint32 white = 0xffffffff;
inline constexpr quint32 black26 = 0x42000000; // black at 26 % opacity
inline constexpr quint32 black54 = 0x8a000000; // black at 54 % opacity
} // namespace MaterialColors

// One raised-button style. `background` and `textColor` are those of the
// variant the palette was last built for; both variants' backgrounds are kept
// so a view can show either without rebuilding the palette.
struct ButtonStyle
{
    quint32 backgroundDark = 0;
    quint32 backgroundLight = 0;
    quint32 background = 0;
    quint32 textColor = 0; // text and icon colour
    int padding = 0;       // the same on every side
    int radius = 10;       // rounded corners
    bool hasBorder = false;
    quint32 borderColor = 0; // meaningful only with hasBorder

    bool operator==(const ButtonStyle &) const = default;
};

// The decoration of a plain text field.
struct InputTextStyle
{
    QString hintText;
    int radius = 15;
    quint32 outlineColor = MaterialColors::black54;

    bool operator==(const InputTextStyle &) const = default;
};

class StorageManager;

class ThemeManager
{
public:
    // Builds the dark palette at once (usable immediately), then reads the
    // variant stored in `store` and rebuilds the palette for it. The settings
    // store must already be open (StorageManager::init()).
    explicit ThemeManager(const StorageManager &store);

    // Sets isDark and every colour and style field for that variant.
    void initTheme(bool isDark = true);
    // The stored variant: light only when "isDark" holds exactly "false";
    // anything else, an absent key or a store that cannot be read is dark.
    static bool loadTheme(const StorageManager &store);

    InputTextStyle simpleInputTextStyle(const QString &hintText) const;

    bool isDark = false;
    quint32 dialogBackground = 0;
    quint32 buildingBackground = 0;
    quint32 textColor = 0;
    quint32 textColor36 = 0;
    quint32 appBarColor = 0;
    quint32 flowMenuColor = 0;

    ButtonStyle simpleButtonStyle;
    ButtonStyle zeroPaddingButtonStyle;
    ButtonStyle groupButtonStyle;
    ButtonStyle accentButtonStyle;
    ButtonStyle deleteButtonStyle;
    ButtonStyle infoButtonStyle;
};
