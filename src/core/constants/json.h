#pragma once
// Wire bodies and stored files keep their keys in insertion order: boards read
// keys in a fixed order and several files are compared byte for byte, which a
// sorted map (QJsonObject) would break. Every body and file goes through `Json`.

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// Every file that read or wrote a body used to compile its own copy of the
// library's parser, lexer and serializer (most of a small test's object and
// about half its build time under the sanitizers). They are compiled once,
// in json.cpp; everyone else links to that copy.
#define QUORVEL_JSON_TEMPLATES(prefix) \
    prefix template class nlohmann::basic_json<nlohmann::ordered_map>; \
    prefix template class nlohmann::detail::serializer<Json>; \
    prefix template class nlohmann::detail::output_string_adapter<char, std::string>; \
    prefix template class nlohmann::detail::json_sax_dom_parser<Json>; \
    prefix template class nlohmann::detail::json_sax_dom_callback_parser<Json>; \
    prefix template class nlohmann::detail::lexer<Json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>; \
    prefix template class nlohmann::detail::parser<Json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>; \
    prefix template class nlohmann::detail::lexer<Json, nlohmann::detail::iterator_input_adapter<const char *>>; \
    prefix template class nlohmann::detail::parser<Json, nlohmann::detail::iterator_input_adapter<const char *>>;
QUORVEL_JSON_TEMPLATES(extern)

// A record that cannot be read: a required key is missing or a value has the
// wrong JSON type. Readers throw it; whoever reads a whole record catches it.
class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace json {

inline QString toQString(const std::string &s) { return QString::fromStdString(s); }
inline std::string fromQString(const QString &s) { return s.toStdString(); }

// Compact text, as the boards and the cloud expect (no spaces after separators).
inline std::string dump(const Json &j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Deepest nesting of objects and lists that a text from outside may have.
// The deepest record we read (a synchronised account) has 8 levels; the
// DOM's copy and dump recurse once a level, so a text nested many thousand
// levels deep would overflow the stack long after it was parsed.
inline constexpr int kMaxDepth = 64;

// Parses a text; yields nullopt (never throws) when it is not JSON or is
// nested deeper than kMaxDepth. Such a text is refused before any value is
// built from it. `why`, when given, then says which of the two it was (never
// quoting the text, which may hold secrets).
std::optional<Json> parse(const std::string &text);
std::optional<Json> parse(const QString &text);
std::optional<Json> parse(const std::string &text, QString &why);
std::optional<Json> parse(const QString &text, QString &why);

// Whether the text opens more than `limit` objects and lists inside each
// other. Linear and allocation-free; brackets inside texts do not count, so
// for a text the parser accepts this is exactly the parser's own depth.
bool nestedDeeperThan(std::string_view text, int limit = kMaxDepth);

const Json &require(const Json &j, const char *key);

// Required keys: missing, null or of another type throws JsonReadError.
int reqInt(const Json &j, const char *key);
qint64 reqInt64(const Json &j, const char *key);
double reqDouble(const Json &j, const char *key); // an integer is a number too
bool reqBool(const Json &j, const char *key);
QString reqString(const Json &j, const char *key);
const Json &reqObject(const Json &j, const char *key);
const Json &reqArray(const Json &j, const char *key);

// Optional keys: missing or null gives the default; another type throws.
int optInt(const Json &j, const char *key, int def = 0);
qint64 optInt64(const Json &j, const char *key, qint64 def = 0);
double optDouble(const Json &j, const char *key, double def = 0.0);
bool optBool(const Json &j, const char *key, bool def = false);
QString optString(const Json &j, const char *key, const QString &def = {});

// Board and server flags that travel as numbers: only 1 reads as true.
bool flag(const Json &j, const char *key);

} // namespace json
