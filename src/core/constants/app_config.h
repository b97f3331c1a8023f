#pragma once
// Every address, port, host name and folder the client uses is a setting:
// built-in defaults here, overridden by a JSON profile (the demo and the tests
// point everything at loopback through one). Not to be confused with the
// persisted user store (StorageManager), which the user's actions change.

#include "constants/json.h"

#include <QString>

class AppConfig
{
public:
    static AppConfig &instance();

    // Reads a JSON object from the file and lays its keys over the defaults.
    // A file that cannot be read or parsed, or that names a key no setting
    // has or gives a value of another kind, is reported and changes nothing.
    bool loadProfile(const QString &path, QString *error = nullptr);
    // Lays one value over the defaults (tests, command-line options).
    void set(const std::string &key, const Json &value);
    // Back to the built-in defaults alone.
    void reset();

    Json value(const std::string &key) const;
    QString string(const std::string &key) const;
    int integer(const std::string &key) const;
    bool boolean(const std::string &key) const;

    // The per-user application folder "Quorvel" (store file, cached pictures).
    QString dataDir() const;

private:
    friend class Session;
    AppConfig();
    Json m_values;
};
