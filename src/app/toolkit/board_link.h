#pragma once
// One board's link state for the views, live: it follows every change of the
// board's connection mode and of what its broker ping reports (signal,
// connection type), as the session's boards announce them.
//
//   BoardLink { buildingId: 7 }                 // the building's main board
//   BoardLink { buildingId: 7; boardId: 12 }    // a given board of it
//   BoardLink { buildingId: 7; mode: 2 }        // show Wire, whatever the board says
//   link.badge    // "wifi", "bars", "globe", "tree", "block" or "warning"
//   link.picture  // the badge's picture name ("" for the bars)
//   link.litBars  // 0-4
//   link.keyUsable // false: the board's key cannot be built

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class KnxDevice;
class Session;

class BoardLink : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY boardChanged)
    // 0: the building's main board.
    Q_PROPERTY(int boardId READ boardId WRITE setBoardId NOTIFY boardChanged)
    // A ConnectionMode index to show instead of the board's own; -1: the board's own.
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY boardChanged)

    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
    Q_PROPERTY(int shownMode READ shownMode NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    // The signal the board last reported, 0-31.
    Q_PROPERTY(int signalLevel READ signalLevel NOTIFY changed)
    Q_PROPERTY(int litBars READ litBars NOTIFY changed)
    // False when the board's key cannot be built: nothing reaches it or comes
    // from it until the account gives it a usable one (true without a board).
    Q_PROPERTY(bool keyUsable READ keyUsable NOTIFY changed)

public:
    explicit BoardLink(QObject *parent = nullptr);
    ~BoardLink() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int boardId() const { return m_boardId; }
    void setBoardId(int id);
    int mode() const { return m_mode; }
    void setMode(int mode);

    bool hasBoard() const { return m_state.hasBoard; }
    int shownMode() const { return m_state.shownMode; }
    QString badge() const { return m_state.badge; }
    QString picture() const { return m_state.picture; }
    int signalLevel() const { return m_state.signal; }
    int litBars() const { return m_state.litBars; }
    bool keyUsable() const { return m_state.keyUsable; }

    // Reads the board again (the controller's notifications call it).
    Q_INVOKABLE void update();

signals:
    void boardChanged();
    void changed();

private:
    struct State
    {
        bool hasBoard = false;
        int shownMode = 3; // NotConnected
        QString badge = QStringLiteral("warning");
        QString picture = QStringLiteral("Warning");
        int signal = 0;
        int litBars = 0;
        bool keyUsable = true;
        bool operator==(const State &) const = default;
    };
    KnxDevice *findBoard() const;

    Session &m_session; // the views' session, whose account's boards these are
    int m_buildingId = 0;
    int m_boardId = 0;
    int m_mode = -1;
    State m_state;
};
