#pragma once
// Where a board's identity reply came from. Identity replies travel in
// clear, so one may move an address only when it comes from the board it
// names (from that board's known address, or read under that board's key) or
// answers a search of ours.

#include <QHostAddress>
#include <QString>

#include <optional>

struct IdentitySource
{
    std::optional<QHostAddress> sender; // the datagram's sender on the local network
    QString readUnderKeyOf;             // uid of the board whose key deciphered it
    bool answersSearch = false;         // it answers a search we sent moments ago
};
