#pragma once
// What the LED strip, light program editor and stair dialogs send and read,
// for QML. A program travels to QML in its file form (a map with the file's
// keys, step colours as decimal text) and comes back the same way, so QML
// edits exactly what is saved.
//   LedStrips.setConfig(d.item, "timeout", ms)          // raised to 1 s
//   LedStrips.loadProgram(d.item, id, false)            // -> programLoaded
//   LedStrips.saveProgram(d.item, program)              // -> programSaved(result)
//   LedStrips.saveStairConfig(d.item, {startSensorId: 108, ...})  // -> stairSaved

#include "item_object.h"
#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class LedStrips : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    struct Lists
    {
        KeyedListModel *rows = nullptr;     // children of this
        ChoiceListModel *programs = nullptr;
    };

public:
    static LedStrips *create(QQmlEngine *, QJSEngine *);

    // The kind's type name ("rgb", "dim", "relay", "singleColor" / "single").
    Q_INVOKABLE QString typeOf(ItemObject *item) const;
    // Output: switching, the level (rounded, st 1) and a colour (st 1).
    Q_INVOKABLE void switchOver(ItemObject *item) const;
    Q_INVOKABLE void sendLevel(ItemObject *item, double br) const;
    Q_INVOKABLE void sendColor(ItemObject *item, const QColor &color) const;
    Q_INVOKABLE void stopPrograms(ItemObject *item) const;
    // One setting of the configuration telegram: "sensorState", "stepDelay",
    // "timeout" (at least 1000), "deactive", "onBr", "offBr", "onColor",
    // "offColor" (a colour), "effect", "defaultProgram", "startProgram",
    // "endProgram" (a program id).
    Q_INVOKABLE void setConfig(ItemObject *item, const QString &key, const QVariant &value) const;
    // False (and program mode sent off) when the strip has no programs.
    Q_INVOKABLE bool changeProgramMode(ItemObject *item, bool on) const;
    Q_INVOKABLE void playProgram(ItemObject *item, const QString &id) const;
    Q_INVOKABLE void deleteProgram(ItemObject *item, const QString &id) const;

    // ----- Light programs -----
    // A new program of the strip with a free id and no steps.
    Q_INVOKABLE QVariantMap newProgram(ItemObject *item, const QString &name) const;
    // Fetches the program file; programLoaded (a copy gets a free id and the
    // name + " - " + "Copy") or programFailed. False when nothing started.
    Q_INVOKABLE bool loadProgram(ItemObject *item, const QString &id, bool copy);
    // Uploads the program; programSaved(itemId, id, result) when the board
    // has answered (0 saved). False when it did not start (pending, no board,
    // not a program).
    Q_INVOKABLE bool saveProgram(ItemObject *item, const QVariantMap &program);
    // The strip's rows keyed by row id; roles rowId, deviceId, pixelStart,
    // pixelCount and label ("Row 3"). The strip's programs keyed by program id,
    // labelled by name. Each is made on first use, kept here while the item
    // object lives and follows its every report (and the language) row by
    // row, so a dialog that is open sees rows and programs come and go.
    Q_INVOKABLE KeyedListModel *rows(ItemObject *item);
    Q_INVOKABLE ChoiceListModel *programs(ItemObject *item);
    // A new step for the row (its whole range); {} for no such row.
    Q_INVOKABLE QVariantMap newStep(ItemObject *item, int rowId) const;
    // The step written and read back (a copy); {} when it is no step.
    Q_INVOKABLE QVariantMap copyStep(const QVariantMap &step) const;
    // A typed repetition count: the number, or 0 when it is refused.
    Q_INVOKABLE int repetitions(const QString &text) const;
    // Colours of the file form: "#aarrggbb" from decimal text and back.
    Q_INVOKABLE QColor colorOf(const QVariant &decimal) const;
    Q_INVOKABLE QString decimalOf(const QColor &color) const;
    Q_INVOKABLE QString durationText(double milliseconds) const;

    // ----- Pixel range picker -----
    // {lower, upper, start, end} after the button ("startPlus", "startMinus",
    // "endPlus", "endMinus"); unchanged when it may not act.
    Q_INVOKABLE QVariantMap rangeStep(const QVariantMap &range, const QString &button) const;

    // ----- Stair configuration -----
    // {startSensorId, endSensorId, type, startOn, stairCount}.
    Q_INVOKABLE QVariantMap stairConfig(ItemObject *item) const;
    // The type's fixed label ("RGB", "دیمر", ...); "" for no type.
    Q_INVOKABLE QString stairTypeTitle(const QString &type) const;
    Q_INVOKABLE bool stairConfigComplete(const QVariantMap &config) const;
    // A typed first output or step count: the number, or -1 when refused.
    Q_INVOKABLE int stairNumber(const QString &text) const;
    // Saves on the server; stairSaved(itemId, ok) when it has ended.
    Q_INVOKABLE void saveStairConfig(ItemObject *item, const QVariantMap &config);

signals:
    void programLoaded(int itemId, const QVariantMap &program);
    void programFailed(int itemId);
    void programSaved(int itemId, const QString &programId, int result);
    void stairSaved(int itemId, bool ok);

private:
    LedStrips() = default;
    Lists &listsOf(ItemObject *item);
    static void refreshLists(ItemObject *item, const Lists &lists);
    QHash<ItemObject *, Lists> m_lists;
};
