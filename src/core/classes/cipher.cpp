/*
 * Enciphers and deciphers with AES in ECB mode through OpenSSL, taking its key size from the key
 * text. Text going in becomes UTF-8, is padded to whole blocks, enciphered in place and written as
 * Base64; the way back reverses this but leaves the padding in the result. All of these paths meet
 * in blocksInPlace, which checks the key and the size and keeps one keyed context per direction.
 * The two string-enciphering methods log a failure and return an empty string, while the other
 * operations let CipherError through.
 */
#include "classes/cipher.h"

#include <QDebug>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int _blockSize = 16;

bool _isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

const EVP_CIPHER *_cipherForKey(const QByteArray &key)
{
    switch (key.size()) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default:
        throw CipherError("AES key must be 16, 24 or 32 bytes, got "
                          + std::to_string(key.size()));
    }
}

// Takes the oldest entry of OpenSSL's error queue and clears the rest, so that a later failure
// does not report a leftover from this one.
std::string _openSslError(const char *what)
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string text = what;
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    return text;
}

struct _CtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

using _Ctx = std::unique_ptr<EVP_CIPHER_CTX, _CtxFree>;

QByteArray _withPkcs7(const QByteArray &plain)
{
    // Padding is added even when the text already fills its blocks: 5 bytes get 11 bytes of value
    // 11, and 16 bytes get 16 of value 16, making 32.
    const qsizetype pad = _blockSize - plain.size() % _blockSize; // 1..16
    QByteArray padded(plain.size() + pad, char(pad));
    std::copy(plain.cbegin(), plain.cend(), padded.begin());
    return padded;
}

QByteArray _withZeros(const QByteArray &plain)
{
    const qsizetype rest = plain.size() % _blockSize;
    // Unlike PKCS7, a whole number of blocks gains nothing: 16 bytes stay 16, 20 become 32, and
    // empty text stays empty.
    if (rest == 0)
        return plain;
    QByteArray padded(plain.size() + (_blockSize - rest), '\0');
    std::copy(plain.cbegin(), plain.cend(), padded.begin());
    return padded;
}

QString _toBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

struct Cipher::Contexts
{
    _Ctx encipher;
    _Ctx decipher;
};

// AES-ECB over whole blocks in place, with OpenSSL's own padding off: the
// callers pad before enciphering, and deciphering must keep the padding. A
// context is keyed once; with padding off every update consumes whole blocks
// and ECB chains nothing, so the next update needs no new initialisation.
void Cipher::blocksInPlace(char *data, qsizetype size, bool encipher) const
{
    // Checked before the size, so an unusable key throws even for empty data.
    const EVP_CIPHER *cipher = _cipherForKey(m_key);
    if (size % _blockSize != 0)
        throw CipherError("AES-ECB input of " + std::to_string(size)
                          + " bytes is not a whole number of 16-byte blocks");
    if (size == 0)
        return;

    // Copies of a Cipher made after this point share the contexts; a copy made earlier creates its
    // own on first use.
    if (!m_contexts)
        m_contexts = std::make_shared<Contexts>();
    _Ctx &ctx = encipher ? m_contexts->encipher : m_contexts->decipher;
    if (!ctx) {
        _Ctx made(EVP_CIPHER_CTX_new());
        if (!made)
            throw CipherError(_openSslError("EVP_CIPHER_CTX_new failed"));
        if (EVP_CipherInit_ex(made.get(), cipher, nullptr,
                              reinterpret_cast<const unsigned char *>(m_key.constData()), nullptr,
                              encipher ? 1 : 0) != 1)
            throw CipherError(_openSslError("AES initialisation failed"));
        EVP_CIPHER_CTX_set_padding(made.get(), 0);
        // Stored only once fully set up: if a step above throws, the slot stays null, the
        // half-made context is freed and the next call starts afresh.
        ctx = std::move(made);
    }

    auto *bytes = reinterpret_cast<unsigned char *>(data);
    int written = 0;
    // With padding off, whole blocks come out in the same call, so a count other than size means
    // the data was not fully processed.
    if (EVP_CipherUpdate(ctx.get(), bytes, &written, bytes, int(size)) != 1 || written != size) {
        ctx.reset(); // whatever it holds now is not to be trusted with the next call
        throw CipherError(_openSslError("AES block operation failed"));
    }
}

void Cipher::encryptBlocks(char *data, qsizetype size) const { blocksInPlace(data, size, true); }

void Cipher::decryptBlocks(char *data, qsizetype size) const { blocksInPlace(data, size, false); }

Cipher::Cipher(const QString &keyText)
{
    // A text of 32 characters is read as hexadecimal, giving 16 bytes, and is never taken as 32
    // raw bytes. A 32-byte key can therefore come only from a shorter text whose characters take
    // several UTF-8 bytes.
    if (keyText.size() == 32) {
        for (QChar c : keyText) {
            if (!_isHexDigit(c))
                throw CipherError("a 32-character key must be hexadecimal digits only");
        }
        m_key = QByteArray::fromHex(keyText.toLatin1());
    } else {
        m_key = keyText.toUtf8();
    }
}

QString Cipher::keyProblem(const QString &keyText)
{
    // Runs the same two checks as real use, the constructor's and the length check, without
    // creating a context.
    try {
        (void)_cipherForKey(Cipher(keyText).key());
        return {};
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

QByteArray Cipher::encrypt(const QByteArray &plain) const
{
    QByteArray data = _withPkcs7(plain);
    encryptBlocks(data.data(), data.size());
    return data;
}

QString Cipher::encryptString(const QString &text) const
{
    try {
        return _toBase64(encrypt(text.toUtf8()));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Cipher: cannot encipher text:" << e.what();
        return QString();
    }
}

QString Cipher::encryptStringWithZeroPadding(const QString &text) const
{
    try {
        QByteArray data = _withZeros(text.toUtf8());
        encryptBlocks(data.data(), data.size());
        return _toBase64(data);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Cipher: cannot encipher text:" << e.what();
        return QString();
    }
}

QByteArray Cipher::decryptBytes(const QByteArray &cipherText) const
{
    QByteArray data = cipherText;
    // The non-const data() detaches the copy, so the caller's bytes are left unchanged by the
    // in-place work.
    decryptBlocks(data.data(), data.size());
    return data;
}

QString Cipher::decrypt(const QByteArray &cipherText) const
{
    // Malformed sequences become U+FFFD; padding bytes stay in the text.
    return QString::fromUtf8(decryptBytes(cipherText));
}

QString Cipher::decryptBase64(const QString &base64) const
{
    // toLatin1 is defined only for Latin-1 text, so other characters have to be refused before the
    // conversion.
    for (QChar c : base64) {
        if (c.unicode() > 0x7F)
            throw CipherError("enciphered text is not Base64");
    }
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw CipherError("enciphered text is not Base64");
    return decrypt(decoded.decoded);
}
