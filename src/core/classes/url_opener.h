#pragma once
// Every link the client opens in the person's browser goes through here, so
// that the application can hand it to the desktop and tests can record it.

#include <QUrl>

#include <functional>

class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl &url)>;
    // The schemes a caller lets through: web only (links of the server), or
    // web and mailto (the addresses in a support conversation).
    enum class Schemes { Web, WebAndMail };

    // Opens url in the browser; false when it could not be handed over (no
    // handler installed, an invalid address or one of another scheme, or the
    // desktop refused). Only http and https addresses (and mailto where asked)
    // are opened: a link from the server must not start other programs
    // through their own schemes.
    static bool open(const QUrl &url, Schemes schemes = Schemes::Web);

    // The application installs the desktop's opener; tests a recorder.
    static void setHandler(Handler handler);

private:
    static Handler &handler();
};
