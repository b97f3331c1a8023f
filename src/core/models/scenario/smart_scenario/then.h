#pragma once
// The actions of a program: one record family, one class per kind, each with
// its object in the program file. The board carries each out after its delay.

#include "constants/json.h"

#include <QString>

#include <memory>
#include <stdexcept>

// A record that cannot be written as it stands (a remote action without its
// key code); the program is then not saved.
class JsonWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Then
{
public:
    virtual ~Then() = default;

    int delay = 0; // milliseconds before the board carries it out
    int type = 0;  // the kind's "type" code

    // The kind's object, keys in the board's order. The music kinds name the
    // holding program with `programId`. Throws JsonWriteError.
    virtual Json toJson(const QString &programId) const = 0;

    // Picks the kind from "type" (an integer, else JsonReadError). A type
    // this client does not know reads as a scene action when the object holds
    // nothing else a scene action would drop; otherwise it is kept whole
    // (UnknownThen). Throws JsonReadError for a known kind's missing or
    // mistyped key.
    static std::shared_ptr<Then> fromJson(const Json &j);

protected:
    explicit Then(int type) : type(type) {}
    Then(const Then &) = default;
    Then &operator=(const Then &) = default;
    // "delay", missing or null 0.
    void readDelay(const Json &j) { delay = json::optInt(j, "delay"); }
};

// An action of a kind this client does not know: its object as read, written
// back unchanged unless its delay was edited.
class UnknownThen final : public Then
{
public:
    explicit UnknownThen(Json raw);
    Json toJson(const QString &programId) const override;
    const Json &raw() const { return m_raw; }

private:
    Json m_raw;
    int m_readDelay = 0;
};
