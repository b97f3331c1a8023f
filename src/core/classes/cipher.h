#pragma once
// AES in ECB mode under one key (boards, broker messages, stored secrets).
// Deciphering never removes padding; each caller strips it its own way.

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

class CipherError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Cipher
{
public:
    // 32 characters: 32 hexadecimal digits, a 16-byte key (throws CipherError
    // on a non-hex digit); any other text: its UTF-8 bytes.
    explicit Cipher(const QString &keyText);

    // Why a key text makes no usable key, "" when it makes one: a 32-character
    // text that is not all hexadecimal digits (construction throws), or a key
    // of another length than 16, 24 or 32 bytes (every use throws). Never
    // throws; the reason never quotes the key.
    static QString keyProblem(const QString &keyText);

    QByteArray encrypt(const QByteArray &plain) const;            // PKCS7; throws
    QString encryptString(const QString &text) const;             // PKCS7, Base64; "" on failure
    QString encryptStringWithZeroPadding(const QString &text) const; // zero padding, Base64; "" on failure
    QString decrypt(const QByteArray &cipherText) const;          // throws
    QByteArray decryptBytes(const QByteArray &cipherText) const;  // throws
    QString decryptBase64(const QString &base64) const;           // throws
    // Whole 16-byte blocks in place, no padding added or removed; throws.
    void encryptBlocks(char *data, qsizetype size) const;
    void decryptBlocks(char *data, qsizetype size) const;
    const QByteArray &key() const { return m_key; }

private:
    // OpenSSL contexts keyed once and kept for the next call (copies of a
    // Cipher share them): setting up a context costs more than the AES of a
    // board frame. Made on first use.
    struct Contexts;
    void blocksInPlace(char *data, qsizetype size, bool encipher) const;

    QByteArray m_key;
    mutable std::shared_ptr<Contexts> m_contexts;
};
