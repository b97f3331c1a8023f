#pragma once
// What the dialogs of a program's actions ask of the building: one action
// record (JSON text in the program file's form, as the editor hands it
// over) with the lists its kind chooses from. The editor reads the record
// once, fills in what a new action lacks (the owner for a call or SMS, the
// first alarm panel), and every choice changes it at once; `json` is the
// record as it stands. The security action is the one that keeps its choice
// aside until confirmSecurity() (after the alarm password).
//
//   ProgramActionEditor { id: e; buildingId: 1; json: recordJson }
//   e.setItemChecked(101, true); e.setItemState(101, 1); saved(e.json)
//   e.pressKey(row, layout, key, longPress)   // false: the key has no code

#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Session;
class Then;

class ProgramActionEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY changed)
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY changed)
    // The action's "type"; 0 for text that is no action.
    Q_PROPERTY(int type READ type NOTIFY changed)

    // Items: the building's regions, the one shown, its on/off items
    // (rows keyed by item id: name, checked, st) and whether any is listed.
    Q_PROPERTY(ChoiceListModel *regions READ regions CONSTANT)
    Q_PROPERTY(int regionId READ regionId WRITE setRegionId NOTIFY changed)
    Q_PROPERTY(KeyedListModel *itemRows READ itemRows CONSTANT)
    Q_PROPERTY(bool hasEntries READ hasEntries NOTIFY changed)

    // Scene: the building's scenes.
    Q_PROPERTY(ChoiceListModel *scenes READ scenes CONSTANT)

    // Call and SMS: the users that are no guests, the chosen one's name, the
    // GSM module the call goes out through, the message.
    Q_PROPERTY(ChoiceListModel *users READ users CONSTANT)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString simName READ simName NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

    // Security: the panels, the chosen one and command (1 arm, 2 disarm,
    // 3 siren), not yet in the record.
    Q_PROPERTY(ChoiceListModel *securities READ securities CONSTANT)
    Q_PROPERTY(int securityId READ securityId NOTIFY changed)
    Q_PROPERTY(QString securityName READ securityName NOTIFY changed)
    Q_PROPERTY(int securityMode READ securityMode WRITE setSecurityMode NOTIFY changed)

    // Music and volume: the players, the step's player when it is one of
    // them (its editor opens by itself), the step, the volume-only flag.
    Q_PROPERTY(ChoiceListModel *players READ players CONSTANT)
    Q_PROPERTY(int stepPlayerId READ stepPlayerId NOTIFY changed)
    Q_PROPERTY(QString musicJson READ musicJson NOTIFY changed)
    Q_PROPERTY(bool volumeOnly READ volumeOnly NOTIFY changed)

    // Remote: the remotes a key may be chosen from (key id, label name,
    // picture), the one whose pad shows ("" for the list), and the key
    // chosen so far.
    Q_PROPERTY(ChoiceListModel *remotes READ remotes CONSTANT)
    Q_PROPERTY(QString remoteId READ remoteId NOTIFY changed)
    Q_PROPERTY(QString remoteName READ remoteName NOTIFY changed)
    Q_PROPERTY(bool hasCommand READ hasCommand NOTIFY changed)
    Q_PROPERTY(QString commandLine READ commandLine NOTIFY changed)

public:
    enum ItemColumn { ItemName, ItemChecked, ItemState };

    explicit ProgramActionEditor(QObject *parent = nullptr);
    ProgramActionEditor(Session &session, QObject *parent = nullptr);
    ~ProgramActionEditor() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    QString json() const;
    void setJson(const QString &json);
    int type() const;

    ChoiceListModel *regions() { return &m_regions; }
    int regionId() const { return m_regionId; }
    void setRegionId(int id);
    KeyedListModel *itemRows() { return &m_itemRows; }
    bool hasEntries() const;
    ChoiceListModel *scenes() { return &m_scenes; }
    ChoiceListModel *users() { return &m_users; }
    QString userName() const;
    QString simName() const;
    QString message() const;
    ChoiceListModel *securities() { return &m_securities; }
    int securityId() const { return m_securityId; }
    QString securityName() const;
    int securityMode() const { return m_securityMode; }
    void setSecurityMode(int mode);
    ChoiceListModel *players() { return &m_players; }
    int stepPlayerId() const;
    QString musicJson() const;
    bool volumeOnly() const;
    ChoiceListModel *remotes() { return &m_remotes; }
    QString remoteId() const { return m_remoteId; }
    QString remoteName() const;
    bool hasCommand() const;
    QString commandLine() const;

    // The frame of the kind's dialog in a window of this size.
    Q_INVOKABLE static QSizeF dialogSize(int type, QSizeF window);
    // The remote list's columns in a list this wide.
    Q_INVOKABLE static int remoteColumns(double width) { return width < 450 ? 2 : 4; }
    // The item rows put the name and the state buttons side by side.
    Q_INVOKABLE static bool wideRows(double windowWidth) { return windowWidth >= 800; }

    Q_INVOKABLE void setItemChecked(int itemId, bool checked);
    Q_INVOKABLE void setItemState(int itemId, int st);
    Q_INVOKABLE void chooseScene(const QString &sceneId);
    Q_INVOKABLE void chooseUser(int userId);
    Q_INVOKABLE void setMessage(const QString &text);
    Q_INVOKABLE void chooseSecurity(int itemId);
    // Writes the chosen panel and command into the record.
    Q_INVOKABLE void confirmSecurity();
    // A new step for the player, as JSON text; "" for no such player.
    Q_INVOKABLE QString newStep(int playerId) const;
    // Takes the edited step as the action's.
    Q_INVOKABLE bool setMusic(const QString &stepJson);
    Q_INVOKABLE void selectRemote(const QString &remoteId);
    Q_INVOKABLE void backToRemotes();
    // Chooses the key of the pad shown; false (nothing changed) for a key
    // without a learned code or one that is not there.
    Q_INVOKABLE bool pressKey(int row, int layout, int key, bool longPress);
    Q_INVOKABLE void clearCommand();

signals:
    void changed();

private:
    std::shared_ptr<Building> building() const;
    void read();
    void fillLists();
    void fillItemRows();

    Session &m_session;
    int m_buildingId = 0;
    QString m_json;
    std::shared_ptr<Then> m_then;
    int m_regionId = 0;
    int m_securityId = 0;
    int m_securityMode = 2;
    QString m_remoteId;
    ChoiceListModel m_regions;
    KeyedListModel m_itemRows;
    ChoiceListModel m_scenes;
    ChoiceListModel m_users;
    ChoiceListModel m_securities;
    ChoiceListModel m_players;
    ChoiceListModel m_remotes;
};
