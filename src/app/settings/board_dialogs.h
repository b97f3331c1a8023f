#pragma once
// The boards dialogs for the views: the boards of a building, one board's
// Wi-Fi, the search for new boards, the package manager and the package
// database uploader. Each wraps its core (src/core/widgets/dialogs) and shows
// its lists as keyed models.
//
//   BoardsDialogModel { buildingId: 1 }      // rows: boardId, uid, address, isMain, badge, inStep, mayUpload, picture
//   BoardWifiModel { buildingId: 1; boardId: 12 }   // rows: ssid, signal; disconnect(), refresh()
//   FindBoardModel {}                        // rows: uid, qrCode, mayTake, hasLink; search(), registerBoard(uid), take(json)
//   PackageManagerModel {}                   // rows: uid, name, saved, picture; inquire(uid), add(uid), save()
//   PackageUploaderModel { manager: pm }     // prepared, connected, sent: 0 none, 1 waiting, 2 done

#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class BoardsDialog;
class BoardWifi;
class FindBoard;
class PackageManager;
class PackageUploader;
class Session;

class BoardsDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY buildingIdChanged)
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool mayAct READ mayAct NOTIFY changed)
    Q_PROPERTY(bool hasMainBoard READ hasMainBoard NOTIFY changed)
    Q_PROPERTY(int mainBoardId READ mainBoardId NOTIFY changed)

public:
    explicit BoardsDialogModel(QObject *parent = nullptr);
    BoardsDialogModel(Session &session, QObject *parent = nullptr);
    ~BoardsDialogModel() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    KeyedListModel *rows() { return &m_rows; }
    bool mayAct() const;
    bool hasMainBoard() const;
    int mainBoardId() const;

    // Sends the request once and redraws every 3 s until the answer.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE bool identify(int boardId);
    Q_INVOKABLE bool restart(int boardId);
    // 0: every board (the side bar).
    Q_INVOKABLE bool synchronize(int boardId);
    Q_INVOKABLE void upload(int boardId);
    Q_INVOKABLE void redraw();

signals:
    void buildingIdChanged();
    void changed();
    // The main board answered the boards' state.
    void answered();

private:
    std::shared_ptr<Building> building() const;

    Session &m_session;
    int m_buildingId = 0;
    std::unique_ptr<BoardsDialog> m_core;
    KeyedListModel m_rows;
    QTimer m_timer;
};

class BoardWifiModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY boardChanged)
    Q_PROPERTY(int boardId READ boardId WRITE setBoardId NOTIFY boardChanged)
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool answered READ answered NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString ssid READ ssid NOTIFY changed)
    Q_PROPERTY(QString mac READ mac NOTIFY changed)
    // The default network's password the board reported, handed only to the
    // manual connection dialog's field.
    Q_PROPERTY(QString storedPassword READ storedPassword NOTIFY changed)

public:
    explicit BoardWifiModel(QObject *parent = nullptr);
    BoardWifiModel(Session &session, QObject *parent = nullptr);
    ~BoardWifiModel() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int boardId() const { return m_boardId; }
    void setBoardId(int id);
    KeyedListModel *rows() { return &m_rows; }
    bool answered() const;
    bool connected() const;
    QString ssid() const;
    QString mac() const;
    QString storedPassword() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void disconnect();
    // Joins the network of a row (its "networkIndex" role); false when nothing
    // was sent (no such network, a secured network's password under 8).
    Q_INVOKABLE bool connectTo(int network, const QString &password);

signals:
    void boardChanged();
    void changed();

private:
    void rebuild();
    void redraw();

    Session &m_session;
    int m_buildingId = 0;
    int m_boardId = 0;
    std::unique_ptr<BoardWifi> m_core;
    KeyedListModel m_rows;
};

class FindBoardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)

public:
    explicit FindBoardModel(QObject *parent = nullptr);
    FindBoardModel(Session &session, QObject *parent = nullptr);
    ~FindBoardModel() override;

    KeyedListModel *rows() { return &m_rows; }
    Q_INVOKABLE void search();
    // Opens the board's registration page in the browser; false when there is none.
    Q_INVOKABLE bool registerBoard(const QString &uid);
    // One answer as the search's receiver hands it on (a JSON text); false
    // when it is not a new, readable one.
    Q_INVOKABLE bool take(const QString &replyJson);

private:
    void redraw();

    Session &m_session;
    std::unique_ptr<FindBoard> m_core;
    KeyedListModel m_rows;
};

class PackageManagerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool mainDeviceFound READ mainDeviceFound NOTIFY changed)
    Q_PROPERTY(bool changedList READ changedList NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString mainUid READ mainUid NOTIFY changed)
    Q_PROPERTY(QString mainName READ mainName NOTIFY changed)
    Q_PROPERTY(QUrl mainPicture READ mainPicture NOTIFY changed)

public:
    explicit PackageManagerModel(QObject *parent = nullptr);
    PackageManagerModel(Session &session, QObject *parent = nullptr);
    ~PackageManagerModel() override;

    KeyedListModel *rows() { return &m_rows; }
    bool loading() const;
    bool mainDeviceFound() const;
    bool changedList() const;
    bool canSend() const;
    QString mainUid() const;
    QString mainName() const;
    QUrl mainPicture() const;
    PackageManager &core() { return *m_core; }

    Q_INVOKABLE void inquire(const QString &uid);
    Q_INVOKABLE void add(const QString &uid);
    Q_INVOKABLE void remove(const QString &uid);
    Q_INVOKABLE void removeMain();
    Q_INVOKABLE void save();
    // Only on a phone: a message says so.
    Q_INVOKABLE void scanCode();

signals:
    void changed();

private:
    void redraw();

    Session &m_session;
    std::unique_ptr<PackageManager> m_core;
    KeyedListModel m_rows;
};

class PackageUploaderModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PackageManagerModel *manager READ manager WRITE setManager NOTIFY changed)
    Q_PROPERTY(int prepared READ prepared NOTIFY changed)
    Q_PROPERTY(int connected READ connected NOTIFY changed)
    Q_PROPERTY(int sent READ sent NOTIFY changed)

public:
    explicit PackageUploaderModel(QObject *parent = nullptr);
    PackageUploaderModel(Session &session, QObject *parent = nullptr);
    ~PackageUploaderModel() override;

    PackageManagerModel *manager() const { return m_manager; }
    // Starts the upload of that manager's package (once).
    void setManager(PackageManagerModel *manager);
    int prepared() const;
    int connected() const;
    int sent() const;
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    Session &m_session;
    PackageManagerModel *m_manager = nullptr;
    std::unique_ptr<PackageUploader> m_core;
};
