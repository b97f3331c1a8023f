#pragma once
// The palette, button styles and fonts for the views: `Theme.textColor`,
// `Theme.simpleButtonStyle.background`, `Theme.fontFamily`, ...
// One instance per process, wrapping the process's ThemeManager; the font
// family follows the language (Loc).

#include "classes/theme_manager.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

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
    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    ThemeManager &manager() { return m_manager; }

    bool isDark() const { return m_manager.isDark; }
    QColor dialogBackground() const { return color(m_manager.dialogBackground); }
    QColor buildingBackground() const { return color(m_manager.buildingBackground); }
    QColor textColor() const { return color(m_manager.textColor); }
    QColor textColor36() const { return color(m_manager.textColor36); }
    QColor appBarColor() const { return color(m_manager.appBarColor); }
    QColor flowMenuColor() const { return color(m_manager.flowMenuColor); }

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
    Theme();
    ThemeManager m_manager;
};
