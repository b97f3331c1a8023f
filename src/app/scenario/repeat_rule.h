#pragma once
// A program's repetition rule as the repeat dialog edits it: the dialog's
// controls write straight into it, so every change is in the rule at once.
// The opener hands the rule over and takes it back from the dialog's answer:
//   RepeatRule { id: rule; hasRangeTimeCondition: true; Component.onCompleted: read(json) }
//   DialogHost.show(repeatDialog, button, {rule: rule})
//   // RepeatDialog { onDone: r => save(r.toJson()) }
// From C++ the record itself goes in and out (setValue, value). `from` and
// `to` are kept as they came. The dates of the date list are shown as a
// keyed list of {day, text}; the drop-downs' entries as keyed lists too.

#include "models/scenario/smart_scenario/repeat.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Session;

class RepeatRule : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(int timeout READ timeout NOTIFY changed)
    Q_PROPERTY(int interval READ interval NOTIFY changed)
    Q_PROPERTY(int repeatType READ repeatType WRITE setRepeatType NOTIFY changed)
    Q_PROPERTY(int everySomeDays READ everySomeDays WRITE setEverySomeDays NOTIFY changed)
    Q_PROPERTY(double startTime READ startTime NOTIFY changed)
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY changed)
    Q_PROPERTY(QVariantList dateList READ dateList NOTIFY changed)
    // Whether the program holds a time condition given as a range: only then
    // may the rule run every `interval` seconds.
    Q_PROPERTY(bool hasRangeTimeCondition READ hasRangeTimeCondition WRITE setHasRangeTimeCondition NOTIFY
                   changed)
    // The start day in Persian names ("week-day day month year"), "" while none is set.
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    // The dates of the date list, in list order: key the day number, {day, text}.
    Q_PROPERTY(KeyedListModel *dates READ dates CONSTANT)
    // The day-level types in their order: {code}.
    Q_PROPERTY(KeyedListModel *repeatTypes READ repeatTypes CONSTANT)
    // The periods of the daily type, 1 to 30: {days}.
    Q_PROPERTY(KeyedListModel *periods READ periods CONSTANT)

public:
    // The longest interval the dialog lets a rule have, in seconds.
    static constexpr int kMaxIntervalSeconds = 2 * 60 * 60;
    static constexpr int kMaxEverySomeDays = 30;

    explicit RepeatRule(QObject *parent = nullptr);
    RepeatRule(Session &session, QObject *parent = nullptr);

    const Repeat &value() const { return m_value; }
    void setValue(const Repeat &value);

    int mode() const { return m_value.mode; }
    void setMode(int mode);
    int timeout() const { return m_value.timeout; }
    int interval() const { return m_value.interval; }
    int repeatType() const { return repeatTypeCode(m_value.repeatType); }
    void setRepeatType(int code);
    int everySomeDays() const { return m_value.everySomeDays; }
    void setEverySomeDays(int days);
    double startTime() const { return double(m_value.startTime); }
    int days() const { return m_value.days; }
    void setDays(int mask);
    QVariantList dateList() const;
    bool hasRangeTimeCondition() const { return m_hasRange; }
    void setHasRangeTimeCondition(bool has);
    QString startText() const;
    KeyedListModel *dates() { return &m_dates; }
    KeyedListModel *repeatTypes() { return &m_types; }
    KeyedListModel *periods() { return &m_periods; }

    // The rule as the program file holds it, as JSON text, and back: false,
    // and nothing changes, for text that is no rule.
    Q_INVOKABLE QString toJson() const;
    Q_INVOKABLE bool read(const QString &json);

    // A picked duration (ms) as the timeout, in whole seconds.
    Q_INVOKABLE void setTimeoutMilliseconds(double milliseconds);
    // A picked duration (ms) as the interval, in whole seconds; false, and
    // nothing changes, past two hours.
    Q_INVOKABLE bool setIntervalMilliseconds(double milliseconds);
    // The day tab opened: a rule without a start day starts today (local
    // midnight, by the session's clock).
    Q_INVOKABLE void beginDays();
    // The start day: the local midnight that begins a Persian day.
    Q_INVOKABLE void setStartDay(int year, int month, int day);
    // A Persian day appended to the date list as its Gregorian day of the
    // year, unless the list holds it already (false then).
    Q_INVOKABLE bool addDay(int year, int month, int day);
    // Removes one number from the date list.
    Q_INVOKABLE void removeDate(int day);

    // What the date picker offers: {first, last, start, today}, each a
    // Persian {year, month, day}: 1 Farvardin to 29 Esfand of the current
    // Persian year (29 in a leap year too), the start day (today while none
    // is set) and today.
    Q_INVOKABLE QVariantMap pickerDays() const;
    // A duration in seconds as the time picker's duration text.
    Q_INVOKABLE QString durationText(int seconds) const;
    // min(0.5 x window width, 400) x min(0.8 x window height, 800).
    Q_INVOKABLE QSizeF dialogSize(QSizeF window) const;

signals:
    void changed();

private:
    void update();

    Session &m_session;
    Repeat m_value;
    bool m_hasRange = false;
    KeyedListModel m_dates{{"day", "text"}};
    KeyedListModel m_types{{"code"}};
    KeyedListModel m_periods{{"days"}};
};
