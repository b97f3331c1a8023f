#pragma once
// The drawing of a thermostat's history: temperature and humidity as two
// spline areas (a cardinal spline of tension 0.5 through the rows, filled
// down to the bottom at a third of its colour, its outline drawn on the top
// edge only) over the values axis' grid lines, row i at x = i. It draws
// exactly its own rectangle, the plot area: the view around it places the
// labels, the toggles and the pointer. Drawn with QPainter here rather than
// by a charts module, so that the client needs no widgets application.
//
//   ThermostatPlot { temperatures: [20.5, 21]; humidities: []; xMin: -0.5; xMax: 1.5
//                    yMin: 18; yMax: 24; yTicks: 4; grow: 1 }

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class ThermostatPlot : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A series without values draws nothing.
    Q_PROPERTY(QList<qreal> temperatures READ temperatures WRITE setTemperatures NOTIFY changed)
    Q_PROPERTY(QList<qreal> humidities READ humidities WRITE setHumidities NOTIFY changed)
    Q_PROPERTY(QColor temperatureColor READ temperatureColor WRITE setTemperatureColor NOTIFY changed)
    Q_PROPERTY(QColor humidityColor READ humidityColor WRITE setHumidityColor NOTIFY changed)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY changed)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    // The visible stretch of rows (row i at x = i) and of values.
    Q_PROPERTY(qreal xMin READ xMin WRITE setXMin NOTIFY changed)
    Q_PROPERTY(qreal xMax READ xMax WRITE setXMax NOTIFY changed)
    Q_PROPERTY(qreal yMin READ yMin WRITE setYMin NOTIFY changed)
    Q_PROPERTY(qreal yMax READ yMax WRITE setYMax NOTIFY changed)
    // Grid lines from yMin to yMax, both ends included (fewer than 2: none).
    Q_PROPERTY(int yTicks READ yTicks WRITE setYTicks NOTIFY changed)
    // How far the series have risen from the bottom, 0 to 1 (the entry animation).
    Q_PROPERTY(qreal grow READ grow WRITE setGrow NOTIFY changed)

public:
    explicit ThermostatPlot(QQuickItem *parent = nullptr);

    QList<qreal> temperatures() const { return m_temperatures; }
    void setTemperatures(const QList<qreal> &values);
    QList<qreal> humidities() const { return m_humidities; }
    void setHumidities(const QList<qreal> &values);
    QColor temperatureColor() const { return m_temperatureColor; }
    void setTemperatureColor(const QColor &c);
    QColor humidityColor() const { return m_humidityColor; }
    void setHumidityColor(const QColor &c);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &c);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    qreal xMin() const { return m_xMin; }
    void setXMin(qreal v);
    qreal xMax() const { return m_xMax; }
    void setXMax(qreal v);
    qreal yMin() const { return m_yMin; }
    void setYMin(qreal v);
    qreal yMax() const { return m_yMax; }
    void setYMax(qreal v);
    int yTicks() const { return m_yTicks; }
    void setYTicks(int ticks);
    qreal grow() const { return m_grow; }
    void setGrow(qreal grow);

    void paint(QPainter *painter) override;

    // The curve through `points` (in drawing order): cubic pieces whose
    // tangent at each inner point is half the chord of its neighbours (a
    // cardinal spline of tension 0.5); the ends take their one neighbour.
    static QPainterPath splineThrough(const QList<QPointF> &points);

signals:
    void changed();

private:
    template <class T>
    void assign(T &field, const T &value);
    // The rows of `values` in item coordinates (those outside are clipped).
    QList<QPointF> pointsOf(const QList<qreal> &values) const;
    enum class Layer { Fill, Outline };
    void paintSeries(QPainter *painter, const QList<qreal> &values, const QColor &colour, Layer layer) const;

    QList<qreal> m_temperatures;
    QList<qreal> m_humidities;
    QColor m_temperatureColor = QColor(255, 152, 0);
    QColor m_humidityColor = QColor(33, 150, 243);
    QColor m_gridColor = QColor(128, 128, 128, 80);
    qreal m_lineWidth = 4;
    qreal m_xMin = -0.5;
    qreal m_xMax = 0.5;
    qreal m_yMin = 0;
    qreal m_yMax = 1;
    int m_yTicks = 2;
    qreal m_grow = 1;
};
