#pragma once
// A clock face drawn as one item, as the drawn tiles are: a translucent disc,
// the twelve hour numbers, the hour, minute and second hands at `time`, and
// under the centre the 24-hour readout "HH:mm:ss" in `readoutColor`. It
// shows the time it is given; the view moves it on each second.
//
//   AnalogClock { time: model.serverTime; readoutColor: Theme.success; ... }

#include <QColor>
#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class AnalogClock : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(QColor discColor READ discColor WRITE setDiscColor NOTIFY changed)
    Q_PROPERTY(QColor faceColor READ faceColor WRITE setFaceColor NOTIFY changed)
    Q_PROPERTY(QColor secondColor READ secondColor WRITE setSecondColor NOTIFY changed)
    Q_PROPERTY(QColor readoutColor READ readoutColor WRITE setReadoutColor NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY changed)
    // The readout as drawn ("" without a time).
    Q_PROPERTY(QString readout READ readout NOTIFY changed)
    // The hands' angles in degrees clockwise from twelve.
    Q_PROPERTY(double hourAngle READ hourAngle NOTIFY changed)
    Q_PROPERTY(double minuteAngle READ minuteAngle NOTIFY changed)
    Q_PROPERTY(double secondAngle READ secondAngle NOTIFY changed)

public:
    explicit AnalogClock(QQuickItem *parent = nullptr);

    QDateTime time() const { return m_time; }
    void setTime(const QDateTime &time);
    QColor discColor() const { return m_disc; }
    void setDiscColor(const QColor &c);
    QColor faceColor() const { return m_face; }
    void setFaceColor(const QColor &c);
    QColor secondColor() const { return m_second; }
    void setSecondColor(const QColor &c);
    QColor readoutColor() const { return m_readout; }
    void setReadoutColor(const QColor &c);
    QString fontFamily() const { return m_family; }
    void setFontFamily(const QString &family);
    QString readout() const;
    double hourAngle() const;
    double minuteAngle() const;
    double secondAngle() const;

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QDateTime m_time;
    QColor m_disc = QColor(0, 0, 0, 90);
    QColor m_face = Qt::white;
    QColor m_second = Qt::red;
    QColor m_readout = Qt::white;
    QString m_family;
};
