#pragma once
// The board link of a test on loopback: listen on 127.0.0.1 (a free port),
// send to the board's port, stand-ins 127.0.0.3/4/5 for the multicast group,
// the access point and the broadcast address, and the guard that refuses
// anything outside 127/8 switched on, so a mistake fails instead of sending.

#include "constants/app_config.h"

#include <QString>

inline void loopbackBoardLink(AppConfig &c, quint16 boardPort, const QString &group = QStringLiteral("127.0.0.3"))
{
    c.boardBindAddress = QStringLiteral("127.0.0.1");
    c.boardListenPort = 0;
    c.boardPort = int(boardPort);
    c.boardMulticastAddress = group;
    c.boardAccessPointAddress = QStringLiteral("127.0.0.4");
    c.boardBroadcastAddress = QStringLiteral("127.0.0.5");
    c.boardLinkLoopbackOnly = true;
}
