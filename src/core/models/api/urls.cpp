/*
 * Answers lookups about cloud endpoints from one table of rows, which the QUORVEL_URLS list fills
 * on first use. The lookups by value go through row(), which uses the enum value as an index;
 * fromName() and all() walk the table in order. host() and methodName() turn the server and method
 * found there into text for a request.
 */
#include "models/api/urls.h"

#include "constants/app_config.h"

namespace {
struct Row
{
    Urls url;
    const char *name;
    const char *path;
    Servers server;
    UrlMethod method;
};

const std::vector<Row> &table()
{
    // The enum expands from the same list, so row n describes value n.
    static const std::vector<Row> rows = {
#define QUORVEL_URL_ROW(value, path, server, method)                                               \
    {Urls::value, #value, path, Servers::server, UrlMethod::method},
        QUORVEL_URLS(QUORVEL_URL_ROW)
#undef QUORVEL_URL_ROW
    };
    return rows;
}

// A number cast to Urls beyond the last row makes at() throw std::out_of_range.
const Row &row(Urls url) { return table().at(static_cast<std::size_t>(url)); }
} // namespace

namespace urls {

QString path(Urls url) { return QString::fromLatin1(row(url).path); }
Servers server(Urls url) { return row(url).server; }
UrlMethod method(Urls url) { return row(url).method; }
QString name(Urls url) { return QString::fromLatin1(row(url).name); }

std::optional<Urls> fromName(const QString &name)
{
    for (const Row &r : table())
        if (name == QLatin1String(r.name))
            return r.url;
    return std::nullopt;
}

std::vector<Urls> all()
{
    std::vector<Urls> values;
    for (const Row &r : table())
        values.push_back(r.url);
    return values;
}

QString host(Servers server, const AppConfig &settings)
{
    QString base = server == Servers::Quorvel ? settings.mainServer : settings.secondServer;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString methodName(UrlMethod method)
{
    switch (method) {
    case UrlMethod::post: return QStringLiteral("POST");
    case UrlMethod::get: return QStringLiteral("GET");
    case UrlMethod::delete_: return QStringLiteral("DELETE");
    case UrlMethod::patch: return QStringLiteral("PATCH");
    }
    return QStringLiteral("POST");
}

} // namespace urls
