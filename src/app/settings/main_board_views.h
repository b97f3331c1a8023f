#pragma once
// The main board's Wi-Fi, clock and location tabs and the default-network
// dialog as the views read them: each holds a building id and makes its
// controller (core) when the view is complete, so a view opened again asks
// the board afresh.
//
//   WifiTabModel { id: wifi; buildingId: 1 }       // rows: key, ssid, secure, bars
//   ManualConnectionModel { buildingId: 1; boardId: 11; withMainBoard: false; ssid: ""; password: "" }
//   ManualConnectionModel { foundUid: "QVNEW031"; foundQrCode: "Q1w2" } // a board found on the network
//   ClockTabModel { buildingId: 1 }                // serverText, boardText, synchronize()
//   LocationTabModel { buildingId: 1 }             // moveMap(lat, lng, zoom), mapMoved(lat, lng), setLocation()

#include "items/building_bound.h"
#include "widgets/dialogs/building_settings/position_source.h"
#include "widgets/keyed_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class ClockTab;
class KnxDevice;
class LocationTab;
class ManualConnection;
class Session;
class WifiTab;

// The machine's position source as the location view takes it (made in C++:
// the application's, or a test's).
struct PositionSourceForeign
{
    Q_GADGET
    QML_FOREIGN(PositionSource)
    QML_NAMED_ELEMENT(PositionSource)
    QML_UNCREATABLE("made in C++")
};

class WifiTabModel : public BuildingBound, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
    Q_PROPERTY(bool answered READ answered NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString mac READ mac NOTIFY changed)
    Q_PROPERTY(QString joinedNetwork READ joinedNetwork NOTIFY changed)
    Q_PROPERTY(QString ssid READ ssid NOTIFY changed)
    // For the default-network editor's field only (shown hidden there).
    Q_PROPERTY(QString storedPassword READ storedPassword NOTIFY changed)
    Q_PROPERTY(bool canDisconnect READ canDisconnect NOTIFY changed)
    Q_PROPERTY(int mainBoardId READ mainBoardId NOTIFY changed)

public:
    explicit WifiTabModel(QObject *parent = nullptr);
    WifiTabModel(Session &session, QObject *parent = nullptr);
    ~WifiTabModel() override;

    void classBegin() override {}
    void componentComplete() override;

    KeyedListModel *rows() { return &m_rows; }
    bool hasBoard() const;
    bool answered() const;
    bool connected() const;
    QString mac() const;
    QString joinedNetwork() const;
    QString ssid() const;
    QString storedPassword() const;
    bool canDisconnect() const;
    int mainBoardId() const;

    // A new tab: asks the board afresh.
    Q_INVOKABLE void reopen() { make(); }
    Q_INVOKABLE bool refresh();
    Q_INVOKABLE bool disconnectBoard();
    Q_INVOKABLE bool connectTo(int row, const QString &password);
    Q_INVOKABLE static bool passwordAccepted(bool secure, const QString &password);
    // Tests and the gallery: the main board's Wi-Fi answer as it comes.
    Q_INVOKABLE void takeAnswer(const QString &replyJson);

signals:
    void changed();

private:
    void buildingIdSet() override;
    void make();
    void redraw();

    bool m_complete = false;
    std::unique_ptr<WifiTab> m_tab;
    KeyedListModel m_rows;
};

class ManualConnectionModel : public BuildingBound, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int boardId READ boardId WRITE setBoardId NOTIFY changed)
    Q_PROPERTY(bool withMainBoard READ withMainBoard WRITE setWithMainBoard NOTIFY changed)
    // A board found on the network instead of a building's: a record of its
    // own (no id, no address, no building), without a main board.
    Q_PROPERTY(QString foundUid READ foundUid WRITE setFoundUid NOTIFY changed)
    Q_PROPERTY(QString foundQrCode READ foundQrCode WRITE setFoundQrCode NOTIFY changed)
    // What the fields open with: given, else the building's last entered.
    Q_PROPERTY(QString ssid READ ssid WRITE setSsid NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool obscured READ obscured NOTIFY changed)
    Q_PROPERTY(bool revealAllowed READ revealAllowed NOTIFY changed)
    Q_PROPERTY(bool useMainSettings READ useMainSettings WRITE setUseMainSettings NOTIFY changed)
    Q_PROPERTY(int security READ security WRITE setSecurity NOTIFY changed)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool offersMainSettings READ offersMainSettings NOTIFY changed)
    Q_PROPERTY(bool showsPassword READ showsPassword NOTIFY changed)
    Q_PROPERTY(QStringList securityLabels READ securityLabels CONSTANT)

public:
    explicit ManualConnectionModel(QObject *parent = nullptr);
    ManualConnectionModel(Session &session, QObject *parent = nullptr);
    ~ManualConnectionModel() override;

    void classBegin() override {}
    void componentComplete() override;

    int boardId() const { return m_boardId; }
    void setBoardId(int id);
    bool withMainBoard() const { return m_withMain; }
    void setWithMainBoard(bool on);
    QString foundUid() const { return m_foundUid; }
    void setFoundUid(const QString &uid);
    QString foundQrCode() const { return m_foundQrCode; }
    void setFoundQrCode(const QString &code);
    QString ssid() const;
    void setSsid(const QString &ssid);
    QString password() const;
    void setPassword(const QString &password);
    bool ready() const { return m_dialog != nullptr; }
    bool obscured() const;
    bool revealAllowed() const;
    bool useMainSettings() const;
    void setUseMainSettings(bool on);
    int security() const;
    void setSecurity(int code);
    bool waiting() const;
    bool offersMainSettings() const;
    bool showsPassword() const;
    static QStringList securityLabels();

    Q_INVOKABLE bool canContinue(const QString &ssid, const QString &password) const;
    Q_INVOKABLE bool asksNoPassword(const QString &password) const;
    Q_INVOKABLE void passwordEdited(const QString &text);
    Q_INVOKABLE bool toggleReveal();
    Q_INVOKABLE bool connectToWifi(const QString &ssid, const QString &password);

signals:
    void changed();
    void succeeded();

private:
    void buildingIdSet() override;
    void make();

    int m_boardId = 0;
    bool m_withMain = false;
    QString m_foundUid;
    QString m_foundQrCode;
    std::shared_ptr<KnxDevice> m_foundBoard;
    QString m_ssid;
    QString m_password;
    bool m_complete = false;
    std::unique_ptr<ManualConnection> m_dialog;
};

class ClockTabModel : public BuildingBound, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
    Q_PROPERTY(bool serverTimeIsLocal READ serverTimeIsLocal NOTIFY changed)
    Q_PROPERTY(QDateTime serverTime READ serverTime NOTIFY changed)
    Q_PROPERTY(bool hasBoardTime READ hasBoardTime NOTIFY changed)
    Q_PROPERTY(QDateTime boardTime READ boardTime NOTIFY changed)
    Q_PROPERTY(bool canSynchronize READ canSynchronize NOTIFY changed)
    // The clocks as shown: the times read, run on by runSeconds.
    Q_PROPERTY(QDateTime serverShown READ serverShown NOTIFY shownChanged)
    Q_PROPERTY(QDateTime boardShown READ boardShown NOTIFY shownChanged)
    // Seconds the tab has been open (the view's one-second step adds to it;
    // time in tests is given). Each clock runs on from the count at which
    // its own reading came, so an answer for one never sets the other back.
    Q_PROPERTY(int runSeconds READ runSeconds WRITE setRunSeconds NOTIFY runSecondsChanged)
    // False: the server is not asked (its answer is given: the gallery).
    Q_PROPERTY(bool asksServer READ asksServer WRITE setAsksServer NOTIFY changed)

public:
    explicit ClockTabModel(QObject *parent = nullptr);
    ClockTabModel(Session &session, QObject *parent = nullptr);
    ~ClockTabModel() override;

    void classBegin() override {}
    void componentComplete() override;

    bool hasBoard() const;
    bool serverTimeIsLocal() const;
    QDateTime serverTime() const;
    bool hasBoardTime() const;
    QDateTime boardTime() const;
    bool canSynchronize() const;
    QDateTime serverShown() const { return serverTime().addSecs(m_runSeconds - m_serverReadAt); }
    QDateTime boardShown() const { return boardTime().addSecs(m_runSeconds - m_boardReadAt); }
    int runSeconds() const { return m_runSeconds; }
    void setRunSeconds(int seconds);
    bool asksServer() const { return m_asksServer; }
    void setAsksServer(bool asks);

    Q_INVOKABLE void reopen() { make(); }
    Q_INVOKABLE bool synchronize();
    // The date and time as the tab writes it: "2024-03-09 14:05:00", with
    // the Persian calendar's date in Persian.
    Q_INVOKABLE QString dateTimeText(const QDateTime &time) const;
    // "14:05:00".
    Q_INVOKABLE static QString readout(const QDateTime &time);
    // Tests and the gallery: a board's and the server's answers as they come.
    Q_INVOKABLE void takeBoardAnswer(const QString &replyJson);
    Q_INVOKABLE void takeServerAnswer(const QString &replyText);

signals:
    void changed();
    void runSecondsChanged();
    void shownChanged();

private:
    void buildingIdSet() override;
    void make();

    bool m_complete = false;
    int m_runSeconds = 0;
    int m_serverReadAt = 0; // m_runSeconds when each reading came
    int m_boardReadAt = 0;
    bool m_asksServer = true;
    std::unique_ptr<ClockTab> m_tab;
};

class LocationTabModel : public BuildingBound, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The machine's position; none given: a machine without one.
    Q_PROPERTY(PositionSource *source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
    Q_PROPERTY(bool hasSelected READ hasSelected NOTIFY changed)
    Q_PROPERTY(double selectedLatitude READ selectedLatitude NOTIFY changed)
    Q_PROPERTY(double selectedLongitude READ selectedLongitude NOTIFY changed)
    Q_PROPERTY(bool hasBoardLocation READ hasBoardLocation NOTIFY changed)
    Q_PROPERTY(double boardLatitude READ boardLatitude NOTIFY changed)
    Q_PROPERTY(double boardLongitude READ boardLongitude NOTIFY changed)
    // 0 waiting, 1 found, 2 service off, 3 permission denied, 4 no position.
    Q_PROPERTY(int lookup READ lookup NOTIFY changed)
    Q_PROPERTY(bool storing READ storing NOTIFY changed)
    Q_PROPERTY(double startLatitude READ startLatitude CONSTANT)
    Q_PROPERTY(double startLongitude READ startLongitude CONSTANT)
    Q_PROPERTY(double startZoom READ startZoom CONSTANT)

public:
    explicit LocationTabModel(QObject *parent = nullptr);
    LocationTabModel(Session &session, QObject *parent = nullptr);
    ~LocationTabModel() override;

    void classBegin() override {}
    void componentComplete() override;

    PositionSource *source() const { return m_source; }
    void setSource(PositionSource *source);
    bool hasBoard() const;
    bool hasSelected() const;
    double selectedLatitude() const;
    double selectedLongitude() const;
    bool hasBoardLocation() const;
    double boardLatitude() const;
    double boardLongitude() const;
    int lookup() const;
    bool storing() const;
    static double startLatitude();
    static double startLongitude();
    static double startZoom();

    Q_INVOKABLE void reopen() { make(); }
    Q_INVOKABLE void mapMoved(double latitude, double longitude);
    Q_INVOKABLE bool setLocation();
    // Tests and the gallery: a board's time answer as it comes.
    Q_INVOKABLE void takeBoardAnswer(const QString &replyJson);

signals:
    void changed();
    void moveMap(double latitude, double longitude, double zoom);

private:
    void buildingIdSet() override;
    void make();

    bool m_complete = false;
    QPointer<PositionSource> m_source;
    std::unique_ptr<PositionSource> m_ownSource;
    std::unique_ptr<LocationTab> m_tab;
};
