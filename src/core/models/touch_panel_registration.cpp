/*
 * Builds a panel identity, enciphers it under a key cut from its own uid, keeps it in a file and
 * exchanges it through network commands. The key needs uid and the file path needs settings, so
 * both must be set before anything is saved or answered. processCommand() answers command 2 with
 * the current identity and remembers the sender; command 1 from that sender is deciphered into a
 * copy, saved, then adopted and confirmed.
 */
#include "models/touch_panel_registration.h"

#include "classes/cipher.h"
#include "classes/file_manager/file_manager.h"
#include "constants/app_config.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

QString TouchPanelRegistration::machineSerial(const AppConfig &settings)
{
    // The configured serial is taken as it stands; the machine's id is trimmed.
    const QString configured = settings.tpMachineSerial;
    if (!configured.isEmpty())
        return configured;
    return QString::fromLatin1(QSysInfo::machineUniqueId()).trimmed();
}

void TouchPanelRegistration::setUid(const AppConfig &settings)
{
    // Only the address is kept, so the AppConfig must outlive its use here. It is set before the
    // serial check, so configPath() works without a serial too.
    this->settings = &settings;
    const QString serial = machineSerial(settings);
    if (serial.isEmpty()) {
        // qrCode and pk keep their earlier values; the empty uid alone makes encryptData() return
        // "", and saving and answering then fail.
        uid.clear();
        return;
    }
    uid = type + serial;
    qrCode = serial;
    // Each call draws a new key, so calling setUid() after read() replaces the loaded identity.
    pk = generatePK();
}

QString TouchPanelRegistration::generatePK()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    out.reserve(16);
    // bounded(62) gives 0 to 61, which leaves out the terminating zero at index 62.
    for (int i = 0; i < 16; ++i)
        out.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return out;
}

// The default type has 8 characters, so after setUid() this is the serial: "QV-PNL08abc" gives
// "abc". A uid of 8 characters or fewer gives "".
QString TouchPanelRegistration::identityKey() const { return uid.mid(8); }

QString TouchPanelRegistration::boardKey() const
{
    return settings ? KnxDevice::encryptionKeyFor(uid, pk, *settings) : QString();
}

QString TouchPanelRegistration::encryptData() const
{
    // An unusable key ends in "" here, and an exception while enciphering does so below; callers
    // need to test only for an empty text.
    if (uid.isEmpty() || !Cipher::keyProblem(identityKey()).isEmpty())
        return QString();
    Json j = Json::object();
    j["pk"] = pk.toStdString();
    j["qrCode"] = qrCode.toStdString();
    j["uid"] = uid.toStdString();
    j["deviceCode"] = deviceCode;
    try {
        return Cipher(identityKey()).encryptStringWithZeroPadding(QString::fromStdString(json::dump(j)));
    } catch (const std::exception &) {
        return QString();
    }
}

bool TouchPanelRegistration::decryptData(const QString &data)
{
    try {
        if (!Cipher::keyProblem(identityKey()).isEmpty())
            return false;
        const QString text = Cipher(identityKey()).decryptBase64(data).trimmed();
        // Zero padding can follow the JSON text, so everything after the last closing brace is cut
        // off before parsing.
        const int end = text.lastIndexOf(QLatin1Char('}'));
        if (end < 0)
            return false;
        const std::optional<Json> j = json::parse(text.left(end + 1));
        if (!j || !j->is_object())
            return false;
        // at() throws for a missing key and get() for a wrong type, and both end as false. Fields
        // are replaced one by one: a record without "uid" has already changed pk and qrCode, which
        // is why processCommand() deciphers into a copy.
        pk = QString::fromStdString(j->at("pk").get<std::string>());
        qrCode = QString::fromStdString(j->at("qrCode").get<std::string>());
        uid = QString::fromStdString(j->at("uid").get<std::string>());
        deviceCode = j->at("deviceCode").get<qint64>();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString TouchPanelRegistration::configPath() const
{
    return settings ? FileManager::getDocumentsPath(*settings) + QStringLiteral("/tpConfig") : QString();
}

bool TouchPanelRegistration::configExists() const
{
    const QString path = configPath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool TouchPanelRegistration::read()
{
    // Without settings the path is empty, open() fails and the result is false.
    QFile file(configPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll().trimmed();
    // With this option a stray character fails the decoding instead of being skipped. The text is
    // trimmed first because a trailing line break would count as one.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const std::optional<Json> j = json::parse(QString::fromUtf8(*decoded));
    if (!j || !j->is_object())
        return false;
    const auto u = j->find("uid");
    const auto d = j->find("data");
    if (u == j->end() || !u->is_string() || d == j->end() || !d->is_string())
        return false;
    // Must come before decryptData(), which forms its key from uid. The uid inside the record then
    // replaces this one.
    uid = QString::fromStdString(u->get<std::string>());
    return decryptData(QString::fromStdString(d->get<std::string>()));
}

bool TouchPanelRegistration::saveConfigFile() const
{
    const QString data = encryptData();
    if (data.isEmpty())
        return false;
    Json j = Json::object();
    j["uid"] = uid.toStdString();
    j["data"] = data.toStdString();
    const std::string text = json::dump(j);
    const QString path = configPath();
    if (path.isEmpty())
        return false;
    // The result is not checked: a folder that could not be made shows as a failed open().
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file that replaces the old one at commit(), so a failure
    // before that leaves the earlier identity in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before write() so that the restriction precedes the content.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QByteArray(text.data(), qsizetype(text.size())).toBase64());
    // commit() also reports an earlier write error, so the result of write() needs no check of its
    // own.
    return file.commit();
}

QString TouchPanelRegistration::generateQr(const AppConfig &settings) const
{
    QString site = settings.makerSite;
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return site + QStringLiteral("deviceRegister/") + qrCode;
}

std::optional<QByteArray> TouchPanelRegistration::answer(int command) const
{
    const QString data = encryptData();
    if (data.isEmpty())
        return std::nullopt;
    Json j = Json::object();
    j["uid"] = uid.toStdString();
    j["type"] = type.toStdString();
    j["firmware"] = deviceCode;
    j["result"] = 0;
    j["command"] = command;
    j["data"] = data.toStdString();
    const std::string text = json::dump(j);
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<TouchPanelRegistration::Answer>
TouchPanelRegistration::processCommand(const Json &message, const QHostAddress &sender)
{
    if (!message.is_object())
        return std::nullopt;
    const auto c = message.find("command");
    if (c == message.end() || !c->is_number_integer())
        return std::nullopt;
    const int command = c->get<int>();
    if (command == 2) {
        // Recorded before the answer is built, so the sender counts as the asker even when no
        // answer can be made. A later command 2 replaces it.
        m_asker = sender;
        if (auto bytes = answer(2))
            return Answer{*bytes, sender};
        return std::nullopt;
    }
    if (command != 1)
        return std::nullopt;
    // The tolerant comparison treats an IPv4 address and its IPv4-mapped IPv6 form as equal, since
    // one sender may appear in either form.
    if (!m_asker || !m_asker->isEqual(sender, QHostAddress::TolerantConversion)) {
        qWarning().noquote() << "touch-panel registration: assignment from" << sender.toString()
                             << "dropped: that address did not ask for the identity";
        return std::nullopt;
    }
    const auto u = message.find("uid");
    const auto d = message.find("data");
    if (u == message.end() || !u->is_string() || d == message.end() || !d->is_string())
        return std::nullopt;
    // Work on a copy: an assignment that cannot be read changes nothing.
    TouchPanelRegistration next = *this;
    next.uid = QString::fromStdString(u->get<std::string>());
    if (!next.decryptData(QString::fromStdString(d->get<std::string>()))) {
        qWarning() << "touch-panel registration: assignment not readable under its identity key";
        return std::nullopt;
    }
    // Saved before it is adopted: if the file cannot be written, the identity in memory stays as
    // it was and no answer goes out.
    if (!next.saveConfigFile()) {
        qWarning() << "touch-panel registration: identity not saved";
        return std::nullopt;
    }
    // Copied field by field, leaving settings and m_asker as they are.
    type = next.type;
    uid = next.uid;
    qrCode = next.qrCode;
    pk = next.pk;
    deviceCode = next.deviceCode;
    // Enciphered under the newly assigned uid, no longer under the one sent for command 2.
    if (auto bytes = answer(1))
        return Answer{*bytes, *m_asker};
    return std::nullopt;
}
