#pragma once
// The palette, button styles and fonts for the views: `Theme.textColor`,
// `Theme.simpleButtonStyle.background`, `Theme.fontFamily`, ...
// One per session (ViewParts), wrapping a ThemeManager on the session's
// store; the font family follows the language (Loc).

#include "classes/theme_manager.h"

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
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)    // text over accent
    Q_PROPERTY(QColor danger READ danger NOTIFY paletteChanged)        // errors, delete, alarm
    Q_PROPERTY(QColor warning READ warning NOTIFY paletteChanged)      // attention, pending
    Q_PROPERTY(QColor success READ success NOTIFY paletteChanged)      // done, connected
    Q_PROPERTY(QColor on READ on NOTIFY paletteChanged)                // an output that is on
    Q_PROPERTY(QColor off READ off NOTIFY paletteChanged)              // an output that is off
    Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)      // cards, tiles, panels
    Q_PROPERTY(QColor surfaceRaised READ surfaceRaised NOTIFY paletteChanged) // a card over a card
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY paletteChanged)  // text and icons
    Q_PROPERTY(QColor muted READ muted NOTIFY paletteChanged)          // faded text, unlit bars
    Q_PROPERTY(QColor divider READ divider NOTIFY paletteChanged)      // lines and outlines
    Q_PROPERTY(QColor outline READ outline NOTIFY paletteChanged)      // a dialog's or card's border
    Q_PROPERTY(QColor scrim READ scrim NOTIFY paletteChanged)          // behind a modal dialog
    Q_PROPERTY(QColor knob READ knob NOTIFY paletteChanged)            // slider and ring thumbs
    Q_PROPERTY(QColor shadow READ shadow NOTIFY paletteChanged)        // soft shadow under a thumb
    Q_PROPERTY(QColor ownMessage READ ownMessage NOTIFY paletteChanged)     // the user's chat bubble
    Q_PROPERTY(QColor otherMessage READ otherMessage NOTIFY paletteChanged) // the other party's bubble
    Q_PROPERTY(QColor messageLink READ messageLink NOTIFY paletteChanged)   // links in a chat bubble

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

    ThemeManager &manager() { return m_manager; }

    bool isDark() const { return m_manager.isDark; }
    QColor dialogBackground() const { return color(m_manager.dialogBackground); }
    QColor buildingBackground() const { return color(m_manager.buildingBackground); }
    QColor textColor() const { return color(m_manager.textColor); }
    QColor textColor36() const { return color(m_manager.textColor36); }
    QColor appBarColor() const { return color(m_manager.appBarColor); }
    QColor flowMenuColor() const { return color(m_manager.flowMenuColor); }

    QColor accent() const;
    QColor onAccent() const;
    QColor danger() const;
    QColor warning() const;
    QColor success() const;
    QColor on() const;
    QColor off() const;
    QColor surface() const;
    QColor surfaceRaised() const;
    QColor onSurface() const { return textColor(); }
    QColor muted() const { return textColor36(); }
    QColor divider() const;
    QColor outline() const;
    QColor scrim() const;
    QColor knob() const;
    QColor shadow() const;
    // The conversation keeps its colours in both palettes.
    QColor ownMessage() const { return color(0xff387c44); }
    QColor otherMessage() const { return color(0xff37474f); }
    QColor messageLink() const { return color(0xffff5252); }

    QVariantMap simpleButtonStyle() const { return style(m_manager.simpleButtonStyle); }
    QVariantMap zeroPaddingButtonStyle() const { return style(m_manager.zeroPaddingButtonStyle); }
    QVariantMap groupButtonStyle() const { return style(m_manager.groupButtonStyle); }
    QVariantMap accentButtonStyle() const { return style(m_manager.accentButtonStyle); }
    QVariantMap deleteButtonStyle() const { return style(m_manager.deleteButtonStyle); }
    QVariantMap infoButtonStyle() const { return style(m_manager.infoButtonStyle); }

    QString fontFamily() const;
    QString logicalFontFamily() const;
    QString sevenSegmentFamily() const;

    // Rebuilds the palette for a variant. The client itself keeps the stored
    // variant; this is for the render checks and a future settings switch.
    Q_INVOKABLE void setDark(bool dark);
    // {hintText, radius, outlineColor} of a plain text field.
    Q_INVOKABLE QVariantMap simpleInputTextStyle(const QString &hintText) const;

    static QColor color(quint32 argb) { return QColor::fromRgba(argb); }
    static QVariantMap style(const ButtonStyle &s);

signals:
    void paletteChanged();
    void fontChanged();

private:
    friend class ViewParts;
    // The store must already be open (see ThemeManager).
    Theme(const StorageManager &store, Loc &loc);
    const Loc &m_loc;
    ThemeManager m_manager;
};
