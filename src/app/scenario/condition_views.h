#pragma once
// The editors behind the per-kind condition dialogs of a program. Each takes
// a record as JSON text (`json`, the program file's form) with its building
// and whether it is a trigger, applies the kind's opening rules, edits the
// record in place, and gives it back as JSON text through result():
//
//   TimeConditionEditor { id: editor; json: d.json; buildingId: d.buildingId; trigger: d.trigger }
//   onClicked: d.answer(d.saved, editor.result())
//
// Choices of the building (regions, items, thermostats, panels) are keyed
// lists; a building without them gives empty lists and an `empty` editor,
// never a failure.

#include "items/building_bound.h"
#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class Building;
class Item;
class KSTimeCondition;
class Session;
class SmartScenarioCondition;
class TimeCondition;
class UniversalRemote;
namespace condition_rules {
class TimePicker;
}

// What every condition editor shares: the record, its building, the trigger
// flag and the hold time of the kinds that have one.
class ConditionEditor : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the condition editors")
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY sourceChanged)
    Q_PROPERTY(bool trigger READ trigger WRITE setTrigger NOTIFY sourceChanged)
    // The record could not be read, or its building has nothing to choose.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(int ksTime READ ksTime NOTIFY changed)
    // The hold-time control's sentence.
    Q_PROPERTY(QString holdText READ holdText NOTIFY changed)

public:
    ConditionEditor(Session &session, QObject *parent);
    ~ConditionEditor() override;

    QString json() const { return m_source; }
    void setJson(const QString &json);
    bool trigger() const { return m_trigger; }
    void setTrigger(bool trigger);
    bool empty() const;
    int ksTime() const;
    QString holdText() const;

    // The record as edited, as JSON text; "" when there is none.
    Q_INVOKABLE QString result() const;
    // Milliseconds picked for the hold time (0 clears it); kept within the
    // control's range.
    Q_INVOKABLE void setKsTime(double ms);
    // min(fw x window width, maxW) x min(fh x window height, maxH).
    static QSizeF frameSize(QSizeF window, double fw, double maxW, double fh, double maxH);
    // The kind's dialog in a window of this size; 0 x 0: the frame's own.
    Q_INVOKABLE QSizeF dialogSize(QSizeF window) const;

signals:
    void sourceChanged();
    void changed();

protected:
    struct Frame
    {
        double fw, maxW, fh, maxH;
    };
    // The kind's dialog size rule; none: the frame's default size.
    virtual std::optional<Frame> frame() const { return std::nullopt; }
    // The record read afresh with the building known: the kind's opening.
    virtual void opened() {}
    virtual bool emptyChoice() const { return false; }
    SmartScenarioCondition *record() const { return m_record.get(); }
    template <class C> C *as() const { return dynamic_cast<C *>(m_record.get()); }
    QString text(const char *key) const;
    void touch() { emit changed(); }

private:
    void buildingIdSet() override;
    void reopen();
    QString m_source;
    bool m_trigger = false;
    std::shared_ptr<SmartScenarioCondition> m_record;
};

// A time: one point or a range; and the picker of one point.
class TimeConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool between READ between NOTIFY changed)
    Q_PROPERTY(QString point1Text READ point1Text NOTIFY changed)
    Q_PROPERTY(QString point2Text READ point2Text NOTIFY changed)
    Q_PROPERTY(QStringList directionWords READ directionWords NOTIFY changed)
    Q_PROPERTY(QStringList specialTimes READ specialTimes NOTIFY changed)
    // The picker open now (openPicker), read after each change.
    Q_PROPERTY(int pickerPoint READ pickerPoint NOTIFY changed)
    // The view buttons' choice; the body shows the point's effective type
    // (a trigger's second point takes the first point's), which may differ.
    Q_PROPERTY(bool pickerSpecialView READ pickerSpecialView NOTIFY changed)
    Q_PROPERTY(bool pickerShowsSpecialTimes READ pickerShowsSpecialTimes NOTIFY changed)
    Q_PROPERTY(bool pickerShowsViewButtons READ pickerShowsViewButtons NOTIFY changed)
    Q_PROPERTY(int pickerHours READ pickerHours NOTIFY changed)
    Q_PROPERTY(int pickerMinutes READ pickerMinutes NOTIFY changed)
    Q_PROPERTY(int pickerDirection READ pickerDirection NOTIFY changed)
    Q_PROPERTY(int pickerOffset READ pickerOffset NOTIFY changed)
    Q_PROPERTY(int pickerSpecialTime READ pickerSpecialTime NOTIFY changed)
    Q_PROPERTY(bool pickerError READ pickerError NOTIFY changed)

public:
    explicit TimeConditionEditor(QObject *parent = nullptr);
    TimeConditionEditor(Session &session, QObject *parent = nullptr);
    ~TimeConditionEditor() override;

    bool between() const;
    QString point1Text() const;
    QString point2Text() const;
    QStringList directionWords() const;
    QStringList specialTimes() const;
    int pickerPoint() const;
    bool pickerSpecialView() const;
    bool pickerShowsSpecialTimes() const;
    bool pickerShowsViewButtons() const;
    int pickerHours() const;
    int pickerMinutes() const;
    int pickerDirection() const;
    int pickerOffset() const;
    int pickerSpecialTime() const;
    bool pickerError() const;

    Q_INVOKABLE void setBetween(bool between);
    Q_INVOKABLE void openPicker(int point);
    // false: special times refused (the building has no location).
    Q_INVOKABLE bool chooseView(bool special);
    Q_INVOKABLE void setClock(int hours, int minutes);
    Q_INVOKABLE void setSpecialTime(int sp);
    Q_INVOKABLE void setDirection(int direction);
    Q_INVOKABLE void setOffset(int minutes);
    // false while the picker shows its error.
    Q_INVOKABLE bool confirmPicker();
    // The picker closed without done (Escape, its close button): the point
    // is again what it was when the picker opened.
    Q_INVOKABLE void cancelPicker();
    Q_INVOKABLE static QSizeF pickerSize(QSizeF window) { return frameSize(window, 0.9, 500, 0.9, 400); }

protected:
    std::optional<Frame> frame() const override { return Frame{0.9, 500, 0.9, 200}; }
    void opened() override;

private:
    TimeCondition *time() const;
    std::unique_ptr<condition_rules::TimePicker> m_picker;
    std::unique_ptr<TimeCondition> m_beforePicker;
};

// A wall key, an input module or a switchable item, its state and hold time.
class HeldItemConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Regions {label} of the drop-down, and the one whose items are listed.
    Q_PROPERTY(ChoiceListModel *regions READ regions CONSTANT)
    Q_PROPERTY(int regionIndex READ regionIndex NOTIFY changed)
    // Items of the chosen region: {name, ticked}, keyed by item id.
    Q_PROPERTY(KeyedListModel *items READ items CONSTANT)
    Q_PROPERTY(int itemId READ itemId NOTIFY changed)
    Q_PROPERTY(bool on READ on NOTIFY changed)
    Q_PROPERTY(bool doneShown READ doneShown NOTIFY changed)

public:
    explicit HeldItemConditionEditor(QObject *parent = nullptr);
    HeldItemConditionEditor(Session &session, QObject *parent = nullptr);

    QString title() const;
    ChoiceListModel *regions() { return &m_regions; }
    int regionIndex() const { return m_regionIndex; }
    KeyedListModel *items() { return &m_items; }
    int itemId() const;
    bool on() const;
    bool doneShown() const;

    Q_INVOKABLE void setRegionIndex(int index);
    // Ticks are radio buttons: an item can be replaced, never cleared.
    Q_INVOKABLE void tick(int itemId);
    Q_INVOKABLE void setOn(bool on);

protected:
    std::optional<Frame> frame() const override { return Frame{0.5, 400, 0.8, 800}; }
    void opened() override;
    bool emptyChoice() const override { return m_regions.count() == 0; }

private:
    bool candidate(const Item &item) const;
    void fillItems();
    ChoiceListModel m_regions;
    KeyedListModel m_items;
    std::vector<int> m_regionIds;
    int m_regionIndex = 0;
};

// A thermostat's temperature or humidity against one value or a range.
class ThermostatConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChoiceListModel *thermostats READ thermostats CONSTANT)
    Q_PROPERTY(QString thermostatName READ thermostatName NOTIFY changed)
    Q_PROPERTY(bool hasTemp READ hasTemp NOTIFY changed)
    Q_PROPERTY(bool hasHumidity READ hasHumidity NOTIFY changed)
    // 10 temperature, 11 humidity.
    Q_PROPERTY(int quantity READ quantity NOTIFY changed)
    Q_PROPERTY(int compare READ compare NOTIFY changed)
    Q_PROPERTY(QStringList comparisonEntries READ comparisonEntries NOTIFY changed)
    Q_PROPERTY(int comparisonIndex READ comparisonIndex NOTIFY changed)
    Q_PROPERTY(QStringList wholeEntries READ wholeEntries NOTIFY changed)
    Q_PROPERTY(QStringList tenthEntries READ tenthEntries CONSTANT)
    Q_PROPERTY(int whole1 READ whole1 NOTIFY changed)
    Q_PROPERTY(int tenth1 READ tenth1 NOTIFY changed)
    Q_PROPERTY(int whole2 READ whole2 NOTIFY changed)
    Q_PROPERTY(int tenth2 READ tenth2 NOTIFY changed)
    Q_PROPERTY(double value1 READ value1 NOTIFY valuesChanged)
    Q_PROPERTY(double value2 READ value2 NOTIFY valuesChanged)

public:
    explicit ThermostatConditionEditor(QObject *parent = nullptr);
    ThermostatConditionEditor(Session &session, QObject *parent = nullptr);

    ChoiceListModel *thermostats() { return &m_thermostats; }
    QString thermostatName() const;
    bool hasTemp() const;
    bool hasHumidity() const;
    int quantity() const;
    int compare() const;
    QStringList comparisonEntries() const;
    int comparisonIndex() const;
    QStringList wholeEntries() const;
    QStringList tenthEntries() const;
    int whole1() const { return m_whole[0]; }
    int tenth1() const { return m_tenth[0]; }
    int whole2() const { return m_whole[1]; }
    int tenth2() const { return m_tenth[1]; }
    double value1() const;
    double value2() const;

    Q_INVOKABLE void setQuantity(int type);
    Q_INVOKABLE void setComparisonIndex(int index);
    // The rollers of value k (1 or 2) stand at these entries.
    Q_INVOKABLE void setValue(int k, int wholeEntry, int tenthEntry);
    Q_INVOKABLE void pickThermostat(int id);

signals:
    void valuesChanged();

protected:
    std::optional<Frame> frame() const override { return Frame{0.9, 500, 0.9, 300}; }
    void opened() override;
    bool emptyChoice() const override { return m_thermostats.count() == 0; }

private:
    void fillRollers();
    void markQuantity();
    double &valueRef(int k) const;
    ChoiceListModel m_thermostats;
    int m_whole[2] = {0, 0};
    int m_tenth[2] = {0, 0};
};

// A lux meter above or below a level.
class LuxConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChoiceListModel *meters READ meters CONSTANT)
    Q_PROPERTY(QString meterName READ meterName NOTIFY changed)
    Q_PROPERTY(bool biggerThan READ biggerThan NOTIFY changed)
    Q_PROPERTY(int lux READ lux NOTIFY changed)

public:
    explicit LuxConditionEditor(QObject *parent = nullptr);
    LuxConditionEditor(Session &session, QObject *parent = nullptr);
    ChoiceListModel *meters() { return &m_meters; }
    QString meterName() const;
    bool biggerThan() const;
    int lux() const;
    Q_INVOKABLE void setBiggerThan(bool bigger);
    Q_INVOKABLE void setLux(double lux);
    Q_INVOKABLE void pickMeter(int id);

protected:
    std::optional<Frame> frame() const override { return Frame{0.5, 400, 0.8, 250}; }
    void opened() override;
    bool emptyChoice() const override { return m_meters.count() == 0; }

private:
    ChoiceListModel m_meters;
};

// A multimeter's value below, above or between typed values.
class MultiMeterConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChoiceListModel *meters READ meters CONSTANT)
    Q_PROPERTY(QString meterName READ meterName NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(int compare READ compare NOTIFY changed)
    Q_PROPERTY(QStringList compareEntries READ compareEntries NOTIFY changed)
    Q_PROPERTY(QString text1 READ text1 NOTIFY changed)
    Q_PROPERTY(QString text2 READ text2 NOTIFY changed)
    // Both fields hold a number: done is offered.
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    explicit MultiMeterConditionEditor(QObject *parent = nullptr);
    MultiMeterConditionEditor(Session &session, QObject *parent = nullptr);
    ChoiceListModel *meters() { return &m_meters; }
    QString meterName() const;
    QString unit() const;
    int compare() const;
    QStringList compareEntries() const;
    QString text1() const { return m_text[0]; }
    QString text2() const { return m_text[1]; }
    bool canSave() const;
    Q_INVOKABLE void setCompare(int compare);
    // The field's text after the filter.
    Q_INVOKABLE QString setText(int k, const QString &text);
    Q_INVOKABLE void pickMeter(int id);
    // Writes both values, or neither: false while a field holds no number.
    Q_INVOKABLE bool save();

protected:
    std::optional<Frame> frame() const override { return Frame{0.5, 400, 0.8, 250}; }
    void opened() override;
    bool emptyChoice() const override { return m_meters.count() == 0; }

private:
    ChoiceListModel m_meters;
    QString m_text[2];
};

// Which fire detector's alarm.
class FireDetectorConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    // {label}: the detector's name in its region, keyed by item id.
    Q_PROPERTY(ChoiceListModel *detectors READ detectors CONSTANT)

public:
    explicit FireDetectorConditionEditor(QObject *parent = nullptr);
    FireDetectorConditionEditor(Session &session, QObject *parent = nullptr);
    ChoiceListModel *detectors() { return &m_detectors; }
    Q_INVOKABLE void choose(int id);

protected:
    std::optional<Frame> frame() const override { return Frame{1.0, 400, 1.0, 500}; }
    void opened() override;
    bool emptyChoice() const override { return m_detectors.count() == 0; }

private:
    ChoiceListModel m_detectors;
};

// Presence or absence seen by any of the marked sensors. The marks are the
// editor's own, read from the record at every opening.
class PresenceConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool presence READ presence NOTIFY changed)
    // {name, marked}, keyed by item id, in the building's order.
    Q_PROPERTY(KeyedListModel *sensors READ sensors CONSTANT)

public:
    explicit PresenceConditionEditor(QObject *parent = nullptr);
    PresenceConditionEditor(Session &session, QObject *parent = nullptr);
    bool presence() const;
    KeyedListModel *sensors() { return &m_sensors; }
    Q_INVOKABLE void setPresence(bool presence);
    Q_INVOKABLE void toggle(int id);
    // The marked sensors go into the record.
    Q_INVOKABLE void save();
    Q_INVOKABLE static int columnsFor(QSizeF window) { return window.width() > window.height() ? 2 : 1; }

protected:
    void opened() override;
    bool emptyChoice() const override { return m_sensors.count() == 0; }

private:
    void fill();
    KeyedListModel m_sensors;
    std::vector<std::pair<int, QString>> m_all;
    std::vector<int> m_marked;
};

// A remote key: the building's transmitters learn until one captures a
// code; learning ends on every transmitter however the editor ends.
class RemoteConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(int transmitterCount READ transmitterCount NOTIFY changed)

public:
    explicit RemoteConditionEditor(QObject *parent = nullptr);
    RemoteConditionEditor(Session &session, QObject *parent = nullptr);
    ~RemoteConditionEditor() override;
    bool waiting() const;
    int transmitterCount() const { return int(m_transmitters.size()); }
    // The dialog opened: learning starts when no code is known.
    Q_INVOKABLE void begin();
    Q_INVOKABLE void removeCode();
    // The dialog closed (by any way): learning off everywhere, no more codes.
    Q_INVOKABLE void finish();

protected:
    std::optional<Frame> frame() const override { return Frame{0.5, 400, 0.8, 300}; }
    void opened() override;
    bool emptyChoice() const override { return m_transmitters.empty(); }

private:
    void setLearn(bool enable);
    void captured(UniversalRemote *from, const std::vector<int> &codes);
    std::vector<QPointer<UniversalRemote>> m_transmitters;
    std::vector<QMetaObject::Connection> m_listening;
    bool m_begun = false;
};

// An alarm panel's state; saved only after the panel's alarm password.
class SecurityConditionEditor : public ConditionEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChoiceListModel *panels READ panels CONSTANT)
    Q_PROPERTY(bool manyPanels READ manyPanels NOTIFY changed)
    Q_PROPERTY(int panelId READ panelId NOTIFY changed)
    Q_PROPERTY(QString panelName READ panelName NOTIFY changed)
    // 0 activated, 1 deactivated, 2 alarm sounding.
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY changed)

public:
    explicit SecurityConditionEditor(QObject *parent = nullptr);
    SecurityConditionEditor(Session &session, QObject *parent = nullptr);
    ChoiceListModel *panels() { return &m_panels; }
    bool manyPanels() const { return m_panels.count() > 1; }
    int panelId() const { return m_panelId; }
    QString panelName() const;
    int modeIndex() const { return m_modeIndex; }
    Q_INVOKABLE void setModeIndex(int index);
    Q_INVOKABLE void pickPanel(int id);
    // The password was right: the choice goes into the record.
    Q_INVOKABLE void accept();

protected:
    std::optional<Frame> frame() const override { return Frame{0.9, 400, 0.9, 300}; }
    void opened() override;
    bool emptyChoice() const override { return m_panels.count() == 0; }

private:
    ChoiceListModel m_panels;
    int m_panelId = 0;
    int m_modeIndex = 1;
};
