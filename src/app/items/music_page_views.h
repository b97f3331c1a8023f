#pragma once
// The music page of one zone (buildingId, itemId) for QML, and the music
// buttons of a region's dialog.
//
//   MusicPage { id: page; buildingId: 1; itemId: 0 }   // 0: the building's last zone, else its first
//   page.itemId                   // the zone shown once the page opened
//   page.storageChoices()         // rows for the storage PickerDialog (key: storage, label: title)
//   page.chooseStorage(2); page.choosePlayer(52); page.selectTab(3); page.rename("Hall")
//
//   RegionMusic { buildingId: 1; regionId: 301 }       // volumeZoneId, inputZoneId, inputs, chooseInput(id)
//
// Opening (the completed object, a new building later) asks the main board
// for its network devices over the local link and the zone what it plays; a
// zone chosen later asks only the zone.

#include "models/items/music_player/controllers/music_player_page_controller.h"
#include "widgets/keyed_list_model.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class MusicPlayer;
class Session;

class MusicPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY targetChanged)
    // Given: the zone to open on (0: the building's last, else its first).
    // Once open: the zone shown.
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY targetChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
    // The zone's own board (its connection badge).
    Q_PROPERTY(int boardId READ boardId NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    // 0 the catalogue, 1 this computer, 2 the SD card.
    Q_PROPERTY(int storage READ storage NOTIFY changed)
    Q_PROPERTY(QString storageIcon READ storageIcon NOTIFY changed)
    // The tabs of the storage's bar (picture names); none for the SD card.
    Q_PROPERTY(QStringList tabIcons READ tabIcons NOTIFY changed)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    // The zone names a current song: the play bar shows.
    Q_PROPERTY(bool hasSong READ hasSong NOTIFY changed)
    // "bluetooth", "help", "volume", "rename": the bar's commands in order
    // (Bluetooth for administrators only).
    Q_PROPERTY(QStringList commands READ commands NOTIFY changed)
    // Rows for the zone picker: key the item id, label the zone's name.
    Q_PROPERTY(KeyedListModel *players READ players CONSTANT)

public:
    explicit MusicPage(QObject *parent = nullptr);
    MusicPage(Session &session, QObject *parent = nullptr);
    ~MusicPage() override;

    void classBegin() override {}
    void componentComplete() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    bool found() const { return player() != nullptr; }
    QString playerName() const;
    int boardId() const;
    bool isAdmin() const;
    int storage() const;
    QString storageIcon() const;
    QStringList tabIcons() const;
    int currentTab() const { return m_currentTab; }
    bool hasSong() const;
    QStringList commands() const;
    KeyedListModel *players() { return &m_players; }

    // The storages offered for the zone now ("My Storage" only while the
    // zone's own board is reached locally), for the storage picker.
    Q_INVOKABLE KeyedListModel *storageChoices();
    Q_INVOKABLE bool chooseStorage(int storage);
    Q_INVOKABLE bool choosePlayer(int itemId);
    // A tab of the storage's bar; out of range changes nothing.
    Q_INVOKABLE bool selectTab(int index);
    // Through the cloud; the name changes only on "ok" (renameFinished(true)).
    Q_INVOKABLE void rename(const QString &name);
    // The page's way back: the session's navigation leaves the page.
    Q_INVOKABLE void back();

    // More than 500 px: the commands as buttons; else the "More" menu.
    Q_INVOKABLE static bool wideBar(qreal windowWidth) { return MusicPlayerPageController::wideBar(windowWidth); }
    // Under 800 px the play bar stands over a full-width tab bar.
    Q_INVOKABLE static bool narrow(qreal windowWidth) { return windowWidth < 800; }
    // A command's picture and text key.
    Q_INVOKABLE static QString commandIcon(const QString &command);
    Q_INVOKABLE static QString commandTextKey(const QString &command);
    static QString storageTitleKey(UsingStorage storage);
    static QString storagePicture(UsingStorage storage);
    static QStringList tabPictures(UsingStorage storage);

signals:
    void targetChanged();
    void changed();
    void currentTabChanged();
    void renameFinished(bool renamed);

private:
    std::shared_ptr<MusicPlayer> player() const { return m_controller.player(); }
    void open();
    void follow();
    void refreshPlayers();
    void resetTab();

    Session &m_session;
    MusicPlayerPageController m_controller;
    int m_buildingId = 0;
    int m_itemId = 0;
    int m_currentTab = 0;
    bool m_complete = false;
    KeyedListModel m_players;
    KeyedListModel m_storages;
    QMetaObject::Connection m_follow;
};

class RegionMusic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY changed)
    Q_PROPERTY(int regionId READ regionId WRITE setRegionId NOTIFY changed)
    // The zone whose speakers serve the region; 0 for none (no volume button).
    Q_PROPERTY(int volumeZoneId READ volumeZoneId NOTIFY changed)
    // The zone placed in the region; 0 for none (no input button).
    Q_PROPERTY(int inputZoneId READ inputZoneId NOTIFY changed)

public:
    explicit RegionMusic(QObject *parent = nullptr);
    RegionMusic(Session &session, QObject *parent = nullptr);

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int regionId() const { return m_regionId; }
    void setRegionId(int id);
    int volumeZoneId() const;
    int inputZoneId() const;

    // Rows for the input picker (key the input id, label its name).
    Q_INVOKABLE KeyedListModel *inputChoices();
    // The input zone takes the input and sends its sound settings.
    Q_INVOKABLE bool chooseInput(int inputId);

signals:
    void changed();

private:
    std::shared_ptr<Building> building() const;

    Session &m_session;
    int m_buildingId = -1;
    int m_regionId = -1;
    KeyedListModel m_inputs;
};
