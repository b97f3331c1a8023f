#pragma once
// The palette, button styles and fonts for the views: `Theme.textColor`,
// `Theme.simpleButtonStyle.background`, `Theme.fontFamily`, ...
// The client's only palette: a dark and a light variant, chosen by the
// stored setting "isDark". The core names what a status means (StatusTone)
// and `Theme.tone()` colours it, so no colour is spelt anywhere else.
// One per session (ViewParts), on the session's store; the font family
// follows the language (Loc).

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Loc;
class QQmlEngine;
class QJSEngine;
class StorageManager;
class ViewParts;

class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isDark READ isDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor dialogBackground READ dialogBackground NOTIFY paletteChanged)
    Q_PROPERTY(QColor buildingBackground READ buildingBackground NOTIFY paletteChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor textColor36 READ textColor36 NOTIFY paletteChanged)
    Q_PROPERTY(QColor appBarColor READ appBarColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor flowMenuColor READ flowMenuColor NOTIFY paletteChanged)

    // Semantic roles: views name what a colour means, never a literal, so
    // that the dark and the light palette both follow.
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)        // selection, links, focus
    // Text over accent, danger, success or warning fills: near-black over the
    // dark palette's light fills, white over the light palette's deep ones.
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(QColor onTone READ onTone NOTIFY paletteChanged)        // text over a status tone
    Q_PROPERTY(QColor danger READ danger NOTIFY paletteChanged)        // errors, delete, alarm
    Q_PROPERTY(QColor warning READ warning NOTIFY paletteChanged)      // attention, pending
    Q_PROPERTY(QColor success READ success NOTIFY paletteChanged)      // done, connected
    Q_PROPERTY(QColor on READ on NOTIFY paletteChanged)                // an output that is on
    Q_PROPERTY(QColor off READ off NOTIFY paletteChanged)              // an output that is off
    Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)      // cards, tiles, panels
    Q_PROPERTY(QColor surfaceRaised READ surfaceRaised NOTIFY paletteChanged) // a card over a card
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY paletteChanged)  // text and icons
    Q_PROPERTY(QColor muted READ muted NOTIFY paletteChanged)          // secondary text (hints, dates, subtitles), unlit bars
    Q_PROPERTY(QColor divider READ divider NOTIFY paletteChanged)      // lines and outlines
    Q_PROPERTY(QColor outline READ outline NOTIFY paletteChanged)      // a dialog's or card's border
    Q_PROPERTY(QColor scrim READ scrim NOTIFY paletteChanged)          // behind a modal dialog
    Q_PROPERTY(QColor onScrim READ onScrim NOTIFY paletteChanged)      // text straight on the scrim
    Q_PROPERTY(QColor pageDot READ pageDot NOTIFY paletteChanged)      // a page indicator's other pages
    Q_PROPERTY(QColor knob READ knob NOTIFY paletteChanged)            // slider and ring thumbs
    Q_PROPERTY(QColor shadow READ shadow NOTIFY paletteChanged)        // soft shadow under a thumb
    Q_PROPERTY(QColor ownMessage READ ownMessage NOTIFY paletteChanged)     // the user's chat bubble
    Q_PROPERTY(QColor otherMessage READ otherMessage NOTIFY paletteChanged) // the other party's bubble
    Q_PROPERTY(QColor onMessage READ onMessage NOTIFY paletteChanged)       // text in a chat bubble
    Q_PROPERTY(QColor messageLink READ messageLink NOTIFY paletteChanged)   // links in a chat bubble
    Q_PROPERTY(QColor messageDate READ messageDate NOTIFY paletteChanged)   // a conversation's date badge
    Q_PROPERTY(QColor tooltip READ tooltip NOTIFY paletteChanged)           // a tooltip's card
    Q_PROPERTY(QColor onTooltip READ onTooltip NOTIFY paletteChanged)       // a tooltip's words
    Q_PROPERTY(QColor tile READ tile NOTIFY paletteChanged)                 // a tile as drawn on its page
    // The colour-temperature scale of the tunable-white sliders: the light's
    // own colours, cool (0), neutral (100) and warm (200).
    Q_PROPERTY(QColor coolLight READ coolLight NOTIFY paletteChanged)
    Q_PROPERTY(QColor neutralLight READ neutralLight NOTIFY paletteChanged)
    Q_PROPERTY(QColor warmLight READ warmLight NOTIFY paletteChanged)
    // The bands of a program's sections: repetition, triggers, conditions, actions.
    Q_PROPERTY(QColor programRepeatBand READ programRepeatBand NOTIFY paletteChanged)
    Q_PROPERTY(QColor programIfBand READ programIfBand NOTIFY paletteChanged)
    Q_PROPERTY(QColor programConditionsBand READ programConditionsBand NOTIFY paletteChanged)
    Q_PROPERTY(QColor programThenBand READ programThenBand NOTIFY paletteChanged)

    // Each style: {background, backgroundDark, backgroundLight, textColor,
    // padding, radius, hasBorder, borderColor}; colours are `color` values.
    Q_PROPERTY(QVariantMap simpleButtonStyle READ simpleButtonStyle NOTIFY paletteChanged)
    Q_PROPERTY(QVariantMap zeroPaddingButtonStyle READ zeroPaddingButtonStyle NOTIFY paletteChanged)
    Q_PROPERTY(QVariantMap groupButtonStyle READ groupButtonStyle NOTIFY paletteChanged)
    Q_PROPERTY(QVariantMap accentButtonStyle READ accentButtonStyle NOTIFY paletteChanged)
    Q_PROPERTY(QVariantMap deleteButtonStyle READ deleteButtonStyle NOTIFY paletteChanged)
    Q_PROPERTY(QVariantMap infoButtonStyle READ infoButtonStyle NOTIFY paletteChanged)

    // The bundled family for the current language, and the logical name the
    // toolkit theme gives for it ("IranYekan" / "IranYekanEnglish").
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontChanged)
    Q_PROPERTY(QString logicalFontFamily READ logicalFontFamily NOTIFY fontChanged)
    Q_PROPERTY(QString sevenSegmentFamily READ sevenSegmentFamily CONSTANT)

public:
    // The theme of the session the engine shows.
    static Theme *create(QQmlEngine *, QJSEngine *);

    // The stored variant: light only when "isDark" holds exactly "false";
    // anything else, an absent key or a store that cannot be read is dark.
    static bool storedDark(const StorageManager &store);

    bool isDark() const { return m_dark; }
    QColor dialogBackground() const;
    QColor buildingBackground() const;
    QColor textColor() const;
    QColor textColor36() const;
    QColor appBarColor() const;
    QColor flowMenuColor() const;

    QColor accent() const;
    QColor onAccent() const;
    QColor onTone() const;
    QColor danger() const;
    QColor warning() const;
    QColor success() const;
    QColor on() const;
    QColor off() const;
    QColor surface() const;
    QColor surfaceRaised() const;
    QColor onSurface() const { return textColor(); }
    // Secondary text stays readable (4.5:1 on every surface); textColor36 is
    // for what is only drawn faintly (unlit pictures, outlines, the no-plan picture).
    QColor muted() const { return color(isDark() ? 0xffb8b8b8 : 0xff595959); }
    QColor divider() const;
    QColor outline() const;
    QColor scrim() const;
    QColor onScrim() const;
    QColor pageDot() const;
    QColor knob() const;
    QColor shadow() const;
    // The conversation keeps its colours in both palettes.
    QColor ownMessage() const { return color(0xff387c44); }
    QColor otherMessage() const { return color(0xff37474f); }
    // The bubbles are dark in both palettes: their text is light in both.
    QColor onMessage() const { return color(0xfff5f5f5); }
    // Light yellow: red links stood at 1.6:1 on the bubbles.
    QColor messageLink() const { return color(0xfffff59d); }
    // White on the dark raised surface; the text colour on the light one,
    // where white would not show.
    QColor messageDate() const { return isDark() ? color(0xffffffff) : textColor(); }
    // A tooltip is a dark card in both variants, its words white: the
    // toolkit's card took the window's text colour, dark in the light variant.
    QColor tooltip() const { return color(0xff424242); }
    QColor onTooltip() const { return color(0xffffffff); }
    // A tile's see-through card over the page, as the eye sees it.
    QColor tile() const;
    // The lights' colours, the same in both variants.
    QColor coolLight() const { return color(0xff81d4fa); }
    QColor neutralLight() const { return color(0xffffffff); }
    QColor warmLight() const { return color(0xffff9800); }
    // The program sections' bands, the same in both variants.
    QColor programRepeatBand() const { return color(0xff673ab7); }
    QColor programIfBand() const { return color(0xff448aff); }
    QColor programConditionsBand() const { return color(0xff009688); }
    QColor programThenBand() const { return color(0xff4caf50); }

    // The colour of a StatusTone (given as its number, as the views hold
    // it); an invalid colour for anything else. The tones are the same in
    // both variants.
    Q_INVOKABLE QColor tone(int statusTone) const;
    // The text over a status tone: onTone, or near-black on a light tone.
    Q_INVOKABLE QColor onToneOf(int statusTone) const;
    // The text over a fill that is the same in both variants (a program
    // band, a darkened tone): white or near-black, whichever reads better.
    Q_INVOKABLE QColor onFill(const QColor &fill) const;
    // A value drawn in a tone's colour on a tile: the tone itself in the dark
    // variant; in the light one darkened until it reads on the light tile
    // (yellow and green figures vanished there).
    Q_INVOKABLE QColor toneText(int statusTone) const { return valueOnTile(tone(statusTone)); }
    Q_INVOKABLE QColor valueOnTile(const QColor &value) const;
    // The contrast ratio of text on a surface (1 to 21), a see-through text
    // colour taken as drawn over the surface.
    static double contrast(const QColor &text, const QColor &surface);
    static double luminance(const QColor &colour);

    QVariantMap simpleButtonStyle() const;
    QVariantMap zeroPaddingButtonStyle() const;
    QVariantMap groupButtonStyle() const;
    QVariantMap accentButtonStyle() const;
    QVariantMap deleteButtonStyle() const;
    QVariantMap infoButtonStyle() const;

    QString fontFamily() const;
    QString logicalFontFamily() const;
    QString sevenSegmentFamily() const;

    // Rebuilds the palette for a variant. The client itself keeps the stored
    // variant; this is for the render checks and a future settings switch.
    Q_INVOKABLE void setDark(bool dark);
    // {hintText, radius, outlineColor} of a plain text field.
    Q_INVOKABLE QVariantMap simpleInputTextStyle(const QString &hintText) const;

    static QColor color(quint32 argb) { return QColor::fromRgba(argb); }

signals:
    void paletteChanged();
    void fontChanged();

private:
    friend class ViewParts;
    // The store must already be open (StorageManager::init()).
    Theme(const StorageManager &store, Loc &loc);
    const Loc &m_loc;
    bool m_dark = true;
};
