#pragma once
// This installation's identity as a wall touch panel: a type code, an id, a
// QR value and a private key, like a board's. A board on the local network
// registers the panel: it asks for the identity (command 2) and assigns the
// one the building knows it by (command 1). The assigned identity is kept,
// enciphered under the identity key, in the file "tpConfig" of the documents
// folder so that the installation starts as the same panel next time.
//
// The exchange is the board's and stays as it is, but it is only taken while
// the registration page is open, and an assignment only from the address
// that asked for the identity: anybody on the network could send one.

#include "constants/json.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <optional>

class AppConfig;

class TouchPanelRegistration
{
public:
    static inline const QString Type = QStringLiteral("QV-PNL08");

    QString type = Type;
    QString uid;     // "" while the machine serial cannot be read
    QString qrCode;
    QString pk;
    qint64 deviceCode = 1;
    // The session's settings: where the identity file lives and the board
    // key's suffix. Without them there is no file and no key.
    const AppConfig *settings = nullptr;

    // uid = type + serial, qrCode = serial, pk = generatePK(); uid "" when
    // there is no serial. The serial is the setting "tpMachineSerial" when
    // set, else the machine's id. The record keeps the settings.
    void setUid(const AppConfig &settings);
    static QString machineSerial(const AppConfig &settings);
    // 16 characters drawn uniformly from the 62 ASCII letters and digits (secure source).
    static QString generatePK();

    // The identity key text: uid without its first 8 characters.
    QString identityKey() const;
    // The key the panel's board record derives from uid and pk: the key of
    // everything the administrator's client and the panel exchange.
    QString boardKey() const;

    // {"pk","qrCode","uid","deviceCode"} under the identity key, zero
    // padding, base64; "" without uid or with an unusable key.
    QString encryptData() const;
    // Reads such a record under the identity key of the current uid. Fields
    // read before an error keep their new values; false on any error.
    bool decryptData(const QString &data);

    QString configPath() const; // documents folder + "/tpConfig"; "" without settings
    bool configExists() const;
    // Loads the file; false (identity unchanged as far as not read) when it
    // is missing or damaged.
    bool read();
    // Writes the file atomically, owner-only; false when the identity cannot
    // be enciphered or the file not written.
    bool saveConfigFile() const;

    // The link of the QR code: the maker's device-registration page (of the
    // setting "makerSite") + qrCode.
    QString generateQr(const AppConfig &settings) const;

    // ----- The exchange with the registering board -----

    struct Answer
    {
        QByteArray bytes; // the JSON text alone, as the board expects it
        QHostAddress to;
    };
    // One board command; the answer to send, if any. Command 2 remembers
    // the asker; command 1 is taken only from that address. Other commands
    // and messages without "command" are dropped.
    std::optional<Answer> processCommand(const Json &message, const QHostAddress &sender);
    // {"uid","type","firmware","result":0,"command","data"}; none when the
    // identity cannot be enciphered.
    std::optional<QByteArray> answer(int command) const;
    // The page opened: nobody has asked yet.
    void forgetAsker() { m_asker.reset(); }
    const std::optional<QHostAddress> &asker() const { return m_asker; }

private:
    std::optional<QHostAddress> m_asker;
};
