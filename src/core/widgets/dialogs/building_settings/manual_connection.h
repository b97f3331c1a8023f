#pragma once
// The default network of a board's Wi-Fi module, entered by hand: a name, a
// password and a security mode, sent to the board and, when the building's
// main board is given too, to the main board (which then carries the first
// board's uid). "Use main device settings" sends to the main board alone,
// marked "sameAsMain", with no name to check.
//
// The dialog counts as done only when a board it addressed answers the
// connect with "r" 0 within 2 s of the send; any other board's answer, or a
// late one, changes nothing. The password is a secret: it goes only where
// the field is shown (not with security "None" nor with "same as main"),
// is never printed, and one filled in on opening cannot be revealed until
// the user has emptied the field.

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class KnxDevice;
class Session;

class ManualConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWaitMs = 2000;

    // An empty name or password takes the board's building's last entered one.
    ManualConnection(Session &session, std::shared_ptr<KnxDevice> board, std::shared_ptr<KnxDevice> mainBoard,
                     const QString &ssid, const QString &password, QObject *parent = nullptr);

    // What the fields open with.
    QString ssid() const { return m_ssid; }
    QString password() const { return m_password; }

    bool obscured() const { return m_obscured; }
    bool revealAllowed() const { return m_revealAllowed; }
    bool useMainSettings() const { return m_useMainSettings; }
    int security() const { return m_security; }
    bool waiting() const { return m_waiting; }
    // The check box is offered for a main board other than the board.
    bool offersMainSettings() const;
    // The name and password fields are shown.
    bool showsName() const { return !m_useMainSettings; }
    bool showsPassword() const;

    void setUseMainSettings(bool on);
    // Out of range: refused, false.
    bool setSecurity(int code);
    // The field's text now: emptied, it may be revealed from then on.
    void passwordEdited(const QString &text);
    // Flips obscured while revealing is allowed; false otherwise.
    bool toggleReveal();

    bool canContinue(const QString &ssid, const QString &password) const;
    // Confirming asks first whether to join without a password.
    bool asksNoPassword(const QString &password) const;

    // Stores the values and sends; false (nothing sent) when canContinue is
    // false, while an earlier send waits, or without a board.
    bool connectToWifi(const QString &ssid, const QString &password);

    // A connect accepted by board `boardUid` (what EspManager hands on).
    void accepted(const QString &boardUid);

signals:
    void changed();
    // A board addressed accepted in time: the dialog closes.
    void succeeded();

private:
    Session &m_session;
    std::weak_ptr<KnxDevice> m_board;
    std::weak_ptr<KnxDevice> m_mainBoard;
    QString m_ssid;
    QString m_password;
    bool m_obscured = true;
    bool m_revealAllowed = false;
    bool m_useMainSettings = false;
    int m_security = 0;
    bool m_waiting = false;
    qint64 m_sentAtMs = 0;
    int m_sendNumber = 0;
    QSet<QString> m_addressed;
};
