#pragma once
// Sends a package's default board database to its main board: asks the cloud
// for the default item types of the package's versions, builds the database
// (PackageDatabase), and hands the main board, with the database pending, to
// the board sessions as an extra board of the account. The sessions log in to
// it and upload the file as "/0:/default_db.json"; three marks follow the way.
//
//   PackageUploader up(session, mainRecord, reservedRecords, PackageManager::apiCalls(session, view));
//   up.start();       // prepared: spinner, then check mark
//   up.prepared(), up.connected(), up.sent()   // Mark::Absent / Waiting / Done
//   up.close();       // the board leaves the account's extra boards
//
// The board record and its building exist only for this upload.

#include "constants/json.h"

#include <QObject>
#include <QTimer>

#include <memory>

class Building;
class KnxDevice;
class PackageCalls;
class Session;

class PackageUploader : public QObject
{
    Q_OBJECT
public:
    enum class Mark { Absent, Waiting, Done };
    Q_ENUM(Mark)

    PackageUploader(Session &session, Json mainDevice, Json reservedDevices, std::unique_ptr<PackageCalls> calls,
                    QObject *parent = nullptr);
    ~PackageUploader() override;

    Mark prepared() const { return m_prepared; }
    Mark connected() const;
    Mark sent() const { return m_sent; }
    const std::shared_ptr<KnxDevice> &board() const { return m_board; }
    const QByteArray &dbBytes() const { return m_dbBytes; }

    void start();
    // Ends the account's interest in the board (the frame's close, and the end of the view).
    void close();
    // Copies the board's upload flag into the sent mark (the 1-s timer does it).
    void poll();

signals:
    void changed();

private:
    void generate(const QString &reply);
    void leaveAccount();

    Session &m_session;
    Json m_mainDevice;
    Json m_reservedDevices;
    std::unique_ptr<PackageCalls> m_calls;
    QTimer m_timer;
    Mark m_prepared = Mark::Absent;
    Mark m_sent = Mark::Absent;
    QByteArray m_dbBytes;
    std::shared_ptr<KnxDevice> m_board;
    std::shared_ptr<Building> m_building;
};
