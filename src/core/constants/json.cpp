#include "constants/json.h"

namespace json {

namespace {
[[noreturn]] void fail(const char *key, const char *what)
{
    throw JsonReadError(std::string("\"") + key + "\" " + what);
}
const Json *find(const Json &j, const char *key)
{
    if (!j.is_object())
        throw JsonReadError(std::string("not an object where \"") + key + "\" was expected");
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

std::optional<Json> parse(const std::string &text)
{
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Json> parse(const QString &text) { return parse(text.toStdString()); }

const Json &require(const Json &j, const char *key)
{
    const Json *v = find(j, key);
    if (!v)
        fail(key, "is missing");
    return *v;
}

int reqInt(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_number_integer())
        fail(key, "is not an integer");
    return v.get<int>();
}

qint64 reqInt64(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_number_integer())
        fail(key, "is not an integer");
    return v.get<qint64>();
}

double reqDouble(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_number())
        fail(key, "is not a number");
    return v.get<double>();
}

bool reqBool(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_boolean())
        fail(key, "is not a boolean");
    return v.get<bool>();
}

QString reqString(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_string())
        fail(key, "is not a text");
    return QString::fromStdString(v.get<std::string>());
}

const Json &reqObject(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_object())
        fail(key, "is not an object");
    return v;
}

const Json &reqArray(const Json &j, const char *key)
{
    const Json &v = require(j, key);
    if (!v.is_array())
        fail(key, "is not a list");
    return v;
}

int optInt(const Json &j, const char *key, int def)
{
    const Json *v = find(j, key);
    if (!v)
        return def;
    if (!v->is_number_integer())
        fail(key, "is not an integer");
    return v->get<int>();
}

qint64 optInt64(const Json &j, const char *key, qint64 def)
{
    const Json *v = find(j, key);
    if (!v)
        return def;
    if (!v->is_number_integer())
        fail(key, "is not an integer");
    return v->get<qint64>();
}

double optDouble(const Json &j, const char *key, double def)
{
    const Json *v = find(j, key);
    if (!v)
        return def;
    if (!v->is_number())
        fail(key, "is not a number");
    return v->get<double>();
}

bool optBool(const Json &j, const char *key, bool def)
{
    const Json *v = find(j, key);
    if (!v)
        return def;
    if (!v->is_boolean())
        fail(key, "is not a boolean");
    return v->get<bool>();
}

QString optString(const Json &j, const char *key, const QString &def)
{
    const Json *v = find(j, key);
    if (!v)
        return def;
    if (!v->is_string())
        fail(key, "is not a text");
    return QString::fromStdString(v->get<std::string>());
}

bool flag(const Json &j, const char *key)
{
    const Json *v = find(j, key);
    return v && v->is_number_integer() && v->get<int>() == 1;
}

} // namespace json
