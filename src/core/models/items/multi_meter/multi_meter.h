#pragma once
// An electrical meter on a board: a current, voltage or power with the
// conversion ratio and gauge range an administrator sets.

#include "models/item.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the board last reported of the meter; the views read it as
// `item.state` (item.state.val, item.state.label, item.state.gaugeAngle).
struct MultiMeterState
{
    Q_GADGET
    Q_PROPERTY(double val MEMBER val)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(int ac MEMBER ac)
    Q_PROPERTY(double range MEMBER range)
    Q_PROPERTY(double max MEMBER max)
    Q_PROPERTY(double maxDisplay MEMBER maxDisplay)
    Q_PROPERTY(bool notReported MEMBER notReported)
    Q_PROPERTY(QString prefix READ prefix)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(double gaugeFraction READ gaugeFraction)
    Q_PROPERTY(QString colourRole READ colourRole)
    Q_PROPERTY(QStringList scaleLabels READ scaleLabels)

public:
    double val = 0;          // last measured value
    int type = 0;            // 0 current, 1 voltage, 2 power
    int ac = 0;              // 0 DC, 1 AC
    double range = 1;        // input side of the conversion ratio
    double max = 100;        // output side of the conversion ratio
    double maxDisplay = 100; // "max_display": upper end of the gauge
    bool notReported = true; // until a report carried one of the six keys

    QString prefix() const;        // "A ~", "V --"; "" for another type
    QString label() const;         // "12.35 A ~"
    double gaugeFraction() const;  // the needle on the scale, 0..1
    QString colourRole() const;    // Theme role of the quantity
    QStringList scaleLabels() const; // the gauge's five numbers, 0 to maxDisplay
};

// A configuration change; absent fields are taken from the meter.
struct MultiMeterConfig
{
    std::optional<int> type;
    std::optional<int> ac;
    std::optional<double> range;
    std::optional<double> max;
    std::optional<double> maxDisplay;
};

class MultiMeter : public Item, public MultiMeterState
{
public:
    explicit MultiMeter(const Item *plain) : Item(plain) {}

    // "val", "type", "ac", "range", "max", "max_display"; numbers accept
    // integers, "type" and "ac" must be integers.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap asks for the state; a long press opens the configuration for the
    // building's administrators once the board has reported.
    void onClick() override;
    void onLongClick() override;
    // Administrators of the meter's building may configure it.
    bool mayConfigure() const;
    // The configuration telegram {"id", "com" 1, "type", "ac", "range",
    // "max", "max_display"}; changes nothing in the item.
    void sendUpdateConfig(const MultiMeterConfig &config) const;

    MultiMeterState &fields() { return *this; }
    const MultiMeterState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<MultiMeterState>())
            fields() = kept.value<MultiMeterState>();
    }
};
