#pragma once
// Finding boards on the local network: a search to the configured discovery
// addresses (multicast group, access point, broadcast; loopback stand-ins in
// the tests and the demo), and the boards that answered, one per uid.
//
//   FindBoard finder(session);
//   finder.search();                   // COMM_SEARCH_BOARD {} forced Local
//   finder.found()                     // one Answer per uid, in order of arrival
//   finder.mayTake(answer)             // the card offers registration and Wi-Fi
//   FindBoard::registrationLink(settings, answer.qrCode)   // "" when there is none
//
// An answer is anybody's datagram: nothing in it is trusted. The uid and the
// registration code must be short runs of plain characters, the code goes
// into the link as one percent-encoded path segment, and a link that does not
// stay under the maker's registration page is not offered.

#include "constants/json.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class AppConfig;
class KnxDevice;
class Session;

class FindBoard : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxUidLength = 64;
    static constexpr int kMaxQrCodeLength = 128;

    struct Answer
    {
        QString uid;
        QString qrCode;                  // "" when absent, empty or not acceptable
        bool hasBuilding = false;        // "buildingID" present and not null
        qint64 buildingId = 0;
    };

    explicit FindBoard(Session &session, QObject *parent = nullptr);
    ~FindBoard() override;

    // Reads one answer; none for an empty map, a missing or unacceptable uid,
    // or a "buildingID" that is neither an integer nor null.
    static std::optional<Answer> readAnswer(const Json &reply);
    // Letters, digits, '-' and '_' only, 1 to `maxLength` of them.
    static bool plainToken(const QString &text, int maxLength);
    // The maker's registration page for this code, or "" when the code is
    // empty or the link would leave the registration path.
    static QString registrationLink(const AppConfig &settings, const QString &qrCode);
    // The board a card hands to the manual connection: this uid and code
    // (an unacceptable code is left out), no id, no address, no building.
    // Null for an unacceptable uid.
    static std::shared_ptr<KnxDevice> boardRecord(const QString &uid, const QString &qrCode);

    void search();
    const std::vector<Answer> &found() const { return m_found; }
    // No building, building 0, or a board of the signed-in account.
    bool mayTake(const Answer &answer) const;
    // Takes one answer (the search's receiver calls it); returns whether it was new.
    bool take(const Json &reply);

signals:
    void foundChanged();

private:
    Session &m_session;
    std::shared_ptr<KnxDevice> m_searchTarget;
    std::vector<Answer> m_found;
};
