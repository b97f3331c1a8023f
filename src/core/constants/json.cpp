/*
 * Turns text into Json and takes typed values out of it. A text passes the depth scan before the
 * library's parser sees it, and a refusal comes back as nullopt. The typed readers share find,
 * which treats null like a missing key: required ones reach it through require, optional ones fall
 * back to their default. A wrong type or a missing required key ends in JsonReadError.
 */
#include "constants/json.h"

// With an empty prefix the macro defines the instantiations that the header declares extern;
// without this line the files relying on them would not link.
QUORVEL_JSON_TEMPLATES()

namespace json {

namespace {
[[noreturn]] void fail(const char *key, const char *what)
{
    throw JsonReadError(std::string("\"") + key + "\" " + what);
}
// The pointer leads into j, so it is good only while j lives unchanged. A j that is no object
// throws, even for an optional key.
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

bool nestedDeeperThan(std::string_view text, int limit)
{
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : text) {
        if (inText) {
            // An escaped character cannot end the text: in "a\"[" the bracket is still inside it
            // and is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        switch (c) {
        case '"': inText = true; break;
        case '[':
        case '{':
            if (++depth > limit)
                return true;
            break;
        case ']':
        case '}':
            // Stray closers stop at zero; otherwise "]][[" would hide two levels from the count.
            if (depth > 0)
                --depth;
            break;
        default: break;
        }
    }
    return false;
}

std::optional<Json> parse(const std::string &text, QString &why)
{
    // Counted before parsing: the DOM's copies and dumps recurse once a
    // level, so a deep text must never become a value at all. The scan costs
    // a few per cent of the parse; a parser callback costs far more.
    if (nestedDeeperThan(text)) {
        why = QStringLiteral("the text is nested deeper than %1 levels").arg(kMaxDepth);
        return std::nullopt;
    }
    // parse_error derives from exception, so its handler must come first. The second one takes
    // numbers such as 1e999, well formed but too large for a double.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error &e) {
        // The position only: the library's message quotes the text.
        why = QStringLiteral("the text is not JSON (error at byte %1)").arg(qulonglong(e.byte));
    } catch (const Json::exception &) {
        why = QStringLiteral("the text is not JSON (a number out of range)");
    }
    return std::nullopt;
}

std::optional<Json> parse(const QString &text, QString &why) { return parse(text.toStdString(), why); }

std::optional<Json> parse(const std::string &text)
{
    if (nestedDeeperThan(text))
        return std::nullopt;
    // The false turns exceptions off: a bad text yields a discarded value, which has to become
    // nullopt before anyone reads it.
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
    // Decided by how the number was written: 3 passes, while 3.0 is stored as a float and refused.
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

// Gives a reference into j, not a copy, so j must outlive the result.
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
    // Null counts as missing and gives def, but a value of another type, such as "5" in quotes,
    // throws.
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
    // Other types, true and 1.0 among them, read as false instead of throwing.
    return v && v->is_number_integer() && v->get<int>() == 1;
}

} // namespace json
