/*
 * Seals and opens byte strings with AES-256-GCM, and derives the 32-byte keys for it from a board
 * key, a uid and a code. The find, message and database functions are thin wrappers that meet in
 * seal() and open(). Both work on one Counters object: seal() draws the next outgoing counter from
 * it, and open() hands it the incoming counter once the tag has verified. Counters guards its
 * state with a mutex and reads the stored bounds only when take() first needs them. Sealing
 * reports failure as an empty array, opening as nullopt.
 */
#include "models/items/touch_panel/touch_panel_seal.h"

#include "classes/cipher.h"
#include "classes/clock.h"
#include "classes/storage_manager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRandomGenerator>
#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

namespace tp_seal {

namespace {
constexpr quint8 kVersion = 1;
// Ten bytes: the version at offset 0, the kind at 1 and the counter from 2, the offset that both
// seal() and open() use.
constexpr int kHeaderBytes = 1 + 1 + 8; // version, kind, counter
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QByteArray kFindHeader("\x01\x07\x01", 3);
// Goes into the key derivation, the authenticated data and the names of the stored bounds. Another
// text here would make existing sealed data fail to open and leave the stored bounds unmatched.
const QByteArray kLabel("quorvel touch panel v1");

// What a receiver has taken, per key and kind. A restart must not open the
// window again for what was taken before it, so the store keeps, for each,
// a bound no taken counter exceeds. Every write rewrites (and syncs) the
// whole settings file, so writing each finds and answers' counter, one every
// 5 s per panel, would be a steady stream of rewrites: for those two kinds the
// bound is leased ahead (RepeatLeaseMs) and written again only once a counter
// passes it. The price is that, after a restart, the next ones are refused
// until the sender's clock passes the bound; they repeat, so nothing is lost
// but a few announcements. The other kinds are rare and each counter is kept
// as it is taken. The entries are named by a hash of the key, never the key.
const QString kTakenKey = QStringLiteral("tpTaken");

// Sixteen bytes of the hash become 32 hex digits, followed by a dot and the kind's number, so a
// find's entry ends in ".1" and an answer's in ".2". Each kind has its own bound, so taking one
// kind does not shut out another with a lower counter.
QString _takenName(const QByteArray &key, Kind kind)
{
    const QByteArray hash =
        QCryptographicHash::hash(kLabel + QByteArray(" counters", 9) + key, QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.left(16).toHex()) + u'.' + QString::number(int(kind));
}

qint64 _lease(Kind kind) { return kind == Kind::Find || kind == Kind::Answer ? RepeatLeaseMs : 0; }

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Both ends must build exactly these bytes or the tag does not verify. Only the prefix varies in
// length, so the joined bytes cannot be split in two ways.
QByteArray _aad(const QByteArray &prefix, const QByteArray &header)
{
    return prefix + kLabel + header;
}
} // namespace

Counters::Counters(const Clock &clock, StorageManager &store) : m_clock(clock), m_store(store) {}

// When the clock stands still or goes back, the last value plus one is used: after 1000, a clock
// at 990 gives 1001. The lock keeps two threads from drawing the same number.
qint64 Counters::next()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastSent = std::max(m_lastSent + 1, m_clock.nowMs());
    return m_lastSent;
}

// Runs with m_mutex already held by take(), so it must not lock again.
void Counters::load()
{
    if (m_loaded)
        return;
    // Set before the read, so an empty store is asked once and not at each message; only forget()
    // clears it.
    m_loaded = true;
    const std::optional<Json> stored = m_store.readJson(kTakenKey);
    if (!stored)
        return;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        // One entry of the wrong type is passed over by itself; the others still count.
        if (!it.value().is_number_integer())
            continue;
        const qint64 bound = it.value().get<qint64>();
        Taken &t = m_taken[QString::fromStdString(it.key())];
        // The stored bound becomes the last counter too, as the real one is not known. A find
        // taken at 1000000 was stored as 1060000, so after a reload finds up to 1060000 are
        // refused.
        t.last = std::max(t.last, bound);
        t.kept = std::max(t.kept, bound);
    }
}

// A bound older than the window refuses nothing the window does not, so it
// is dropped and the entry of a replaced key does not outlive it for long.
void Counters::keep(qint64 now)
{
    // Also runs under the lock of take(). The stored object is replaced whole from memory, so
    // load() must have run before, or the bounds of other keys would be lost.
    Json j = Json::object();
    for (const auto &[name, t] : m_taken)
        if (t.kept >= now - WindowMs)
            j[name.toStdString()] = t.kept;
    if (!m_store.writeString(kTakenKey, QString::fromStdString(json::dump(j))))
        qWarning() << "touch panel: the counters taken were not stored; a restart may take a replay";
}

// The check and the update share one lock, so two threads presenting the same counter cannot both
// be told true.
bool Counters::take(const QByteArray &key, Kind kind, qint64 counter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 now = m_clock.nowMs();
    // Both ends are included: with the clock at 1000000, counters from 700000 to 1300000 pass. The
    // upper end also keeps a counter from far ahead from raising the bound and shutting out the
    // ordinary ones after it.
    if (counter < now - WindowMs || counter > now + WindowMs)
        return false; // stale (or from a clock too far off)
    load();
    Taken &t = m_taken[_takenName(key, kind)];
    if (counter <= t.last)
        return false; // replayed or overtaken
    t.last = counter;
    // A find at 1000000 stores 1060000; the next at 1005000 raises only t.last and writes nothing.
    // For a kind without a lease t.kept equals the counter, so each new one is written.
    if (counter > t.kept) {
        // Kept before anything reads the message.
        t.kept = counter + _lease(kind);
        keep(now);
    }
    return true;
}

// The map and m_loaded must be cleared together: an empty map still marked as loaded would start
// again from zero bounds. m_lastSent stays, so the sending side goes on rising.
void Counters::forget()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_taken.clear();
    m_loaded = false;
}

// Digits are drawn one by one and zeros may lead, so the code has to stay text and not become a
// number.
QString newPairingCode()
{
    QString code;
    code.reserve(CodeDigits);
    for (int i = 0; i < CodeDigits; ++i)
        code.append(QChar(u'0' + QRandomGenerator::system()->bounded(10)));
    return code;
}

// The range test admits ASCII digits only, while QChar::isDigit() would also pass digits of other
// scripts. "1234-5678 9012" gives "123456789012"; one letter anywhere gives an empty string.
QString normalizedCode(const QString &typed)
{
    QString digits;
    for (QChar c : typed) {
        if (c == u' ' || c == u'-')
            continue;
        if (c < u'0' || c > u'9')
            return {};
        digits.append(c);
    }
    return digits.size() == CodeDigits ? digits : QString();
}

QString groupedCode(const QString &code)
{
    QString out;
    for (int i = 0; i < code.size(); ++i) {
        // Tested before the append and not at 0, so twelve digits get two spaces and none at
        // either end.
        if (i > 0 && i % 4 == 0)
            out.append(u' ');
        out.append(code.at(i));
    }
    return out;
}

// Runs HKDF over the board key's bytes, a zero byte and the code, with the uid as salt and kLabel
// as info. Nothing random goes in, so both ends reach the same key from the same three values
// without sending it.
QByteArray pairingKey(const QString &boardKey, const QString &uid, const QString &code)
{
    if (uid.isEmpty() || normalizedCode(code) != code || !Cipher::keyProblem(boardKey).isEmpty())
        return {};
    // The board key and the code are the secrets; the uid ties the key to
    // this one panel.
    const QByteArray ikm = Cipher(boardKey).key() + QByteArray(1, '\0') + code.toLatin1();
    const QByteArray salt = uid.toUtf8();
    QByteArray out(KeyBytes, '\0');
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                   &EVP_PKEY_CTX_free);
    // Goes in as the room in the buffer and comes back as the bytes written, hence the comparison
    // with KeyBytes at the end.
    size_t length = size_t(out.size());
    // The chain stops at the first failure and fixes the order: init, then the parameters, then
    // the derivation. These calls can report failure with a negative value as well as 0, so the
    // test is <= 0.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) <= 0
        || EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), reinterpret_cast<const unsigned char *>(salt.constData()),
                                       int(salt.size())) <= 0
        || EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), reinterpret_cast<const unsigned char *>(ikm.constData()),
                                      int(ikm.size())) <= 0
        || EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char *>(kLabel.constData()),
                                       int(kLabel.size())) <= 0
        || EVP_PKEY_derive(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &length) <= 0
        || length != size_t(KeyBytes))
        return {};
    return out;
}

// The result is header, nonce, text and tag, so 5 bytes of text become 10 + 12 + 5 + 16 = 43. A
// key of the wrong length is refused before a counter is drawn. A later failure uses its counter
// up, which does no harm, as a receiver asks only for a rise and not for an unbroken row.
QByteArray seal(Counters &counters, Kind kind, const QByteArray &plain, const QByteArray &key,
                const QByteArray &prefix)
{
    if (key.size() != KeyBytes)
        return {};
    QByteArray header(kHeaderBytes, '\0');
    header[0] = char(kVersion);
    header[1] = char(kind);
    qToBigEndian<qint64>(counters.next(), header.data() + 2);
    QByteArray nonce(kNonceBytes, '\0');
    // GCM must not see the same nonce twice under one key, so each message draws a new one, and
    // without random bytes nothing is sealed.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceBytes) != 1)
        return {};
    const QByteArray aad = _aad(prefix, header);
    QByteArray text(plain.size(), '\0');
    QByteArray tag(kTagBytes, '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int total = 0;
    // The order matters: the cipher first, then the nonce length, then the key and the nonce. The
    // update with a null output feeds the authenticated data, which has to come before the text.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
               != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(aad.constData()),
                             int(aad.size()))
               != 1
        || (plain.size() > 0
            && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(text.data()), &n,
                                 reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()))
                   != 1))
        return {};
    // With no text, n still holds the length of the authenticated data and would put the final
    // call beyond the buffer.
    total = plain.size() > 0 ? n : 0;
    // The tag can be read only after the final call.
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(text.data()) + total, &n) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        return {};
    return header + nonce + text + tag;
}

// The checks run from cheap to binding: sizes, version and kind, then the decryption, and last the
// counter.
std::optional<QByteArray> open(Counters &counters, Kind kind, const QByteArray &sealed, const QByteArray &key,
                               const QByteArray &prefix, bool fresh)
{
    // The shortest sealed form is 38 bytes, 10 + 12 + 16 around an empty text. The size test comes
    // first, so at(0), at(1) and the cuts below stay in range.
    if (key.size() != KeyBytes || sealed.size() < kHeaderBytes + kNonceBytes + kTagBytes
        || quint8(sealed.at(0)) != kVersion || quint8(sealed.at(1)) != quint8(kind))
        return std::nullopt;
    const QByteArray header = sealed.left(kHeaderBytes);
    const qint64 counter = qFromBigEndian<qint64>(header.constData() + 2);
    const QByteArray nonce = sealed.mid(kHeaderBytes, kNonceBytes);
    const QByteArray text = sealed.mid(kHeaderBytes + kNonceBytes, sealed.size() - kHeaderBytes - kNonceBytes - kTagBytes);
    QByteArray tag = sealed.right(kTagBytes);
    // Built from the header as received, so a changed kind or counter makes the tag fail.
    const QByteArray aad = _aad(prefix, header);
    QByteArray plain(text.size(), '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int total = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
               != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(aad.constData()),
                             int(aad.size()))
               != 1)
        return std::nullopt;
    if (text.size() > 0) {
        if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &n,
                              reinterpret_cast<const unsigned char *>(text.constData()), int(text.size()))
            != 1)
            return std::nullopt;
        total = n;
    }
    // Until the final call succeeds, plain holds text that has not been authenticated and must not
    // be returned or read. The tag has to be set before that call.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + total, &n) != 1)
        return std::nullopt; // altered, or not under this key
    // Only an authenticated counter may be taken. Done earlier, an altered header with a high
    // counter would raise the bound and shut out genuine messages. Without fresh, the counters are
    // left untouched.
    if (fresh && !counters.take(key, kind, counter))
        return std::nullopt;
    return plain;
}

// The header stands in front in the clear and is authenticated as the prefix too. The test for
// empty keeps a failed seal from going out as a bare header.
QByteArray findFrame(Counters &counters, const Json &body, const QByteArray &key, Kind kind)
{
    const std::string text = json::dump(body);
    const QByteArray sealed = seal(counters, kind, QByteArray(text.data(), qsizetype(text.size())), key, kFindHeader);
    return sealed.isEmpty() ? QByteArray() : kFindHeader + sealed;
}

// The counter is already taken when the JSON is examined, so a frame that opens but lacks a text
// uid is refused and its counter stays used.
std::optional<Json> openFind(Counters &counters, const QByteArray &frame, const QByteArray &key, Kind kind)
{
    if (!frame.startsWith(kFindHeader))
        return std::nullopt;
    const std::optional<QByteArray> plain = open(counters, kind, frame.mid(kFindHeader.size()), key, kFindHeader);
    if (!plain)
        return std::nullopt;
    std::optional<Json> body = json::parse(plain->toStdString());
    if (!body || !body->is_object())
        return std::nullopt;
    const auto uid = body->find("uid");
    if (uid == body->end() || !uid->is_string())
        return std::nullopt;
    return body;
}

// Sealed without a prefix, so a find's sealed bytes do not open as a message, even under the same
// key and kind.
QByteArray message(Counters &counters, const Json &body, const QByteArray &key, Kind kind)
{
    const std::string text = json::dump(body);
    return seal(counters, kind, QByteArray(text.data(), qsizetype(text.size())), key);
}

std::optional<Json> openMessage(Counters &counters, const QByteArray &bytes, const QByteArray &key, Kind kind)
{
    const std::optional<QByteArray> plain = open(counters, kind, bytes, key);
    if (!plain)
        return std::nullopt;
    std::optional<Json> body = json::parse(plain->toStdString());
    if (!body || !body->is_object())
        return std::nullopt;
    return body;
}

QByteArray database(Counters &counters, const QByteArray &text, const QByteArray &key)
{
    return seal(counters, Kind::Database, text, key);
}

// With fresh false the same bytes open any number of times, though key, kind and tag are still
// checked.
std::optional<QByteArray> openDatabase(Counters &counters, const QByteArray &sealed, const QByteArray &key,
                                       bool fresh)
{
    return open(counters, Kind::Database, sealed, key, {}, fresh);
}

// The keys are raw bytes and JSON strings hold text, so each key is written as Base64.
QString storedKeys(const std::map<QString, QByteArray> &keys, const QString &keyText)
{
    if (!Cipher::keyProblem(keyText).isEmpty())
        return {};
    Json j = Json::object();
    for (const auto &[uid, key] : keys)
        j[uid.toStdString()] = key.toBase64().toStdString();
    return Cipher(keyText).encryptString(QString::fromStdString(json::dump(j)));
}

std::map<QString, QByteArray> readStoredKeys(const QString &stored, const QString &keyText)
{
    std::map<QString, QByteArray> keys;
    if (stored.isEmpty() || !Cipher::keyProblem(keyText).isEmpty())
        return keys;
    try {
        const QString text = Cipher(keyText).decryptBase64(stored);
        // Whatever follows the last closing brace after deciphering is cut off, as trailing bytes
        // would spoil the parse.
        const qsizetype end = text.lastIndexOf(u'}');
        if (end < 0)
            return keys;
        const std::optional<Json> j = json::parse(text.left(end + 1).toStdString());
        if (!j || !j->is_object())
            return keys;
        for (auto it = j->begin(); it != j->end(); ++it) {
            if (!it.value().is_string())
                continue;
            const QByteArray key = QByteArray::fromBase64(QByteArray::fromStdString(it.value().get<std::string>()));
            // fromBase64() skips characters it does not know instead of failing, so the length is
            // what shows a damaged key. Only that entry is dropped.
            if (key.size() == KeyBytes)
                keys[QString::fromStdString(it.key())] = key;
        }
    } catch (const std::exception &) {
        // An exception part way through gives no keys at all, not the few read before it.
        keys.clear();
    }
    return keys;
}

} // namespace tp_seal
