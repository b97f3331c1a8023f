#pragma once
// Every link the client opens in the person's browser goes through here: only
// web addresses (and, where asked, mail addresses) reach the desktop.

#include <QUrl>

class Desktop;

class UrlOpener
{
public:
    // The schemes a caller lets through: web only (links of the server), or
    // web and mailto (the addresses in a support conversation).
    enum class Schemes { Web, WebAndMail };

    // Opens url through `desktop`; false when it could not be handed over (an
    // invalid address or one of another scheme, or the desktop refused). Only
    // http and https addresses (and mailto where asked) are opened: a link from
    // the server must not start other programs through their own schemes.
    static bool open(Desktop &desktop, const QUrl &url, Schemes schemes = Schemes::Web);
};
