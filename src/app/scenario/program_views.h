#pragma once
// What the program views ask of a building's programs: the list with its
// switches, deleting and refreshing, the new-program wizard (nothing reaches
// the board before its last step), the editor of one program and the two
// selectors of a new trigger, condition or action. Replies of the board come
// through ScenarioManagement's signals, connected with the view's object as
// context, so a closed view hears nothing.
//
//   ProgramList { id: programs; buildingId: 1 }        // rows: name, status, on
//   programs.toggle(key); programs.remove(key); programs.load(key)
//   ProgramEditor { buildingId: 1; programId: "17" }   // triggers, conditions, actions
//   ProgramKindCards { buildingId: 1; actions: false; trigger: true }  // cards: kind, title, picture
//
// Records travel to and from QML as JSON text of the program file's form.

#include "widgets/keyed_list_model.h"

#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Session;
class SmartScenario;
class SmartScenarioCondition;
class SmartScenarioOperations;
class Then;

class Item;
class Region;

// Programs name only what the user may open: items of the regions open to
// them, as on the building pages. Every selector and dialog of a program
// lists by these.
namespace program_rights {
bool mayOpen(const Region *region);
bool mayOpen(const Building &building, const Item &item);
} // namespace program_rights

// The texts that describe a program and its records as the list and the
// editor show them, in the session's language.
namespace program_texts {
QString statusText(Session &session, int active);
// A trigger (isTrigger) or a condition, as its card shows it.
QString conditionText(Session &session, const Building &building, const SmartScenarioCondition &condition,
                      bool isTrigger);
// The wait in front of the action, then the action.
QString actionText(Session &session, const Building &building, const Then &action);
// Empty when the rule is days of the week: repeatWeekDays() shows it.
QString repeatDayText(Session &session, const SmartScenario &program);
// The weekday mask of a rule of days of the week; -1 for any other rule.
int repeatWeekDays(Session &session, const SmartScenario &program);
QString repeatInDayText(Session &session, const SmartScenario &program);
// The picture of a record (an ImagesList name); Question for none.
QString conditionPicture(const SmartScenarioCondition *condition);
QString actionPicture(const Then *action);
// The snackbar after the board has answered a save.
void announceSave(Session &session, const QString &name, bool saved);
} // namespace program_texts

class ProgramList : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY buildingIdChanged)
    // The wizard's program has a name so far (steps past the first).
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    // Work the board has not answered yet: a delete (until the list comes
    // again), a file being read, a new program being written.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Column { Name, Status, On, Active };
    // How long after a delete the list is asked for again.
    static constexpr int kRelistDelayMs = 3000;

    explicit ProgramList(QObject *parent = nullptr);
    ProgramList(Session &session, QObject *parent = nullptr);
    ~ProgramList() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int buildingId);
    bool creating() const { return bool(m_new); }
    bool busy() const { return m_removing || !m_loading.isEmpty() || !m_saving.isEmpty(); }

    // Ids ascending as numbers; ids that are no number follow, as text.
    static bool listedBefore(const QString &a, const QString &b);

    // Asks the board for the list.
    Q_INVOKABLE void refresh();
    // Asks the board to switch the program; the row changes with its answer.
    Q_INVOKABLE void toggle(const QString &key);
    // Deletes the program's file; the list is asked for 3 s later.
    Q_INVOKABLE void remove(const QString &key);
    // Reads the program's file; loaded(key) when it has been read.
    Q_INVOKABLE bool load(const QString &key);

    // The wizard, in its order; cancel() at any step drops it. Only save()
    // writes, and only once.
    Q_INVOKABLE void startNew(const QString &name);
    Q_INVOKABLE bool addNewTrigger(const QString &conditionJson);
    Q_INVOKABLE bool addNewAction(const QString &actionJson);
    // The wizard's program's rule for the repeat dialog, as JSON text.
    Q_INVOKABLE QString newRepeat() const;
    Q_INVOKABLE bool newHasRangeTime() const;
    Q_INVOKABLE bool saveNew(const QString &repeatJson);
    Q_INVOKABLE void cancelNew();

    // Redraws the rows from the building's list.
    Q_INVOKABLE void update();

signals:
    void buildingIdChanged();
    void creatingChanged();
    void busyChanged();
    void loaded(const QString &key);

private:
    std::shared_ptr<Building> building() const;
    std::shared_ptr<SmartScenario> find(const QString &key) const;

    Session &m_session;
    SmartScenarioOperations *m_ops;
    int m_buildingId = 0;
    std::shared_ptr<SmartScenario> m_new;
    // The wizard's programs on their way to the board: id to name.
    QHash<QString, QString> m_saving;
    QString m_savingNow;
    QString savingName(const QString &id);
    bool m_removing = false;
    QString m_loading;
};

// One program in view and edit mode. Edits change the program object of the
// building's list in place; done() writes its file, close() reads it back.
class ProgramEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY programChanged)
    Q_PROPERTY(QString programId READ programId WRITE setProgramId NOTIFY programChanged)
    Q_PROPERTY(bool editMode READ editMode NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool on READ on NOTIFY changed)
    Q_PROPERTY(QString repeatDay READ repeatDay NOTIFY changed)
    // The weekday mask the strip shows; -1: repeatDay's text instead.
    Q_PROPERTY(int repeatWeekDays READ repeatWeekDays NOTIFY changed)
    Q_PROPERTY(QString repeatInDay READ repeatInDay NOTIFY changed)
    // Rows {line, kindPicture, wait, openable} keyed by position in each
    // list (wait: an action's delay in ms; openable false: a kind this
    // client has no dialog for, kept as the board wrote it).
    Q_PROPERTY(KeyedListModel *triggers READ triggers CONSTANT)
    Q_PROPERTY(KeyedListModel *conditions READ conditions CONSTANT)
    Q_PROPERTY(KeyedListModel *actions READ actions CONSTANT)

public:
    enum Section { Triggers, Conditions, Actions };
    Q_ENUM(Section)
    // The longest wait in front of an action.
    static constexpr int kMaxDelayMs = 2 * 60 * 60 * 1000;

    explicit ProgramEditor(QObject *parent = nullptr);
    ProgramEditor(Session &session, QObject *parent = nullptr);
    ~ProgramEditor() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    QString programId() const { return m_programId; }
    void setProgramId(const QString &id);
    bool editMode() const { return m_editMode; }
    bool busy() const { return m_busy; }
    QString name() const;
    QString status() const;
    bool on() const;
    QString repeatDay() const;
    QString repeatInDay() const;
    int repeatWeekDays() const;
    KeyedListModel *triggers() { return &m_triggers; }
    KeyedListModel *conditions() { return &m_conditions; }
    KeyedListModel *actions() { return &m_actions; }

    // The size of the dialog in a window of this size.
    Q_INVOKABLE static QSizeF dialogSize(QSizeF window);

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void rename(const QString &name);
    Q_INVOKABLE bool done();
    Q_INVOKABLE bool close();

    Q_INVOKABLE QString record(int section, int index) const;
    // Replaces an entry by the edited record; false for text that is no record.
    Q_INVOKABLE bool replace(int section, int index, const QString &json);
    Q_INVOKABLE bool append(int section, const QString &json);
    Q_INVOKABLE void removeAt(int section, int index);
    Q_INVOKABLE void setDelay(int index, double ms);
    Q_INVOKABLE int delayOf(int index) const;
    Q_INVOKABLE QString repeatJson() const;
    Q_INVOKABLE bool hasRangeTime() const;
    Q_INVOKABLE bool setRepeat(const QString &json);

    Q_INVOKABLE void update();

signals:
    void programChanged();
    void changed();

private:
    void attach();

    Session &m_session;
    SmartScenarioOperations *m_ops;
    int m_buildingId = 0;
    QString m_programId;
    std::shared_ptr<SmartScenario> m_program;
    bool m_editMode = false;
    bool m_busy = false;
    KeyedListModel m_triggers;
    KeyedListModel m_conditions;
    KeyedListModel m_actions;
};

// The cards of a selector: the condition kinds (actions false) or the action
// kinds the building can use, each a new record's JSON on choosing.
class ProgramKindCards : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY changed)
    Q_PROPERTY(bool actions READ actions WRITE setActions NOTIFY changed)
    Q_PROPERTY(bool trigger READ trigger WRITE setTrigger NOTIFY changed)

public:
    enum Column { Type, Title, Picture };

    explicit ProgramKindCards(QObject *parent = nullptr);
    ProgramKindCards(Session &session, QObject *parent = nullptr);

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    bool actions() const { return m_actions; }
    void setActions(bool actions);
    bool trigger() const { return m_trigger; }
    void setTrigger(bool trigger);

    // A fresh record of the kind, as JSON text; "" for no such kind.
    Q_INVOKABLE QString create(int type) const;
    // The selectors' columns in a window `width` wide.
    Q_INVOKABLE static int columnsFor(double width) { return width >= 400 ? 3 : 2; }
    Q_INVOKABLE static QSizeF dialogSize(QSizeF window);
    Q_INVOKABLE void update();

signals:
    void changed();

private:
    Session &m_session;
    int m_buildingId = 0;
    bool m_actions = false;
    bool m_trigger = true;
};

// The simple fields of a record (numbers and switches at its top level but
// its kind) for the plain record dialog.
class ProgramRecordFields : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY jsonChanged)

public:
    enum Column { Value };
    explicit ProgramRecordFields(QObject *parent = nullptr);
    QString json() const;
    void setJson(const QString &json);
    Q_INVOKABLE void setValue(const QString &key, double value);

signals:
    void jsonChanged();

private:
    void fill();
    QString m_json;
};
