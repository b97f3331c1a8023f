#pragma once
// A QR code drawn from its text (libqrencode), square, with a quiet zone of
// four modules in the background colour. The codes of this client (a guest's
// link, a wall panel's registration) show white modules and white square
// eyes on black in both palettes, so those are the defaults: a phone's reader
// needs the strongest contrast, and a palette's surface may be light.

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QColor background() const { return m_background; }
    void setBackground(const QColor &c);
    // Modules per side (0 when nothing is encoded).
    int modules() const { return m_size; }
    // Whether the module at (x, y) is set in the code, drawn in `color`
    // (tests read the code back).
    Q_INVOKABLE bool dark(int x, int y) const;

    void paint(QPainter *painter) override;

    // Modules of background around the code on every side.
    static constexpr int quietZone = 4;

    // The modules of a text, row by row; size 0 when it cannot be encoded.
    static std::vector<bool> encode(const QString &text, int &size);

signals:
    void textChanged();
    void colorChanged();
    void backgroundChanged();

private:
    QString m_text;
    QColor m_color = Qt::white;
    QColor m_background = Qt::black;
    int m_size = 0;
    std::vector<bool> m_modules;
};
