#pragma once
// A light program of an LED strip: timed steps over pixel ranges of the
// strip's rows. The board keeps each program as one file in the strip's
// folder, named by the program id; the file is the program as compact JSON
// (keys in a fixed order, colours of steps as decimal text).
//
//   PixelProgram p(57, "Evening", PixelProgram::freeId(now, takenIds));
//   QByteArray file = p.fileBytes();
//   std::optional<PixelProgram> back = PixelProgram::fromFile(received, &why);

#include "constants/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class PixelRow;

// One step of one strip row. A dim step has levels (onBr/offBr), a colour
// step colours (onColor/offColor); the file tells them apart by "onBr".
struct PixelRowProgram
{
    enum class Kind { dim, rgb };
    Kind kind = Kind::rgb;
    int min = 0;          // first active pixel
    int max = 0;          // last active pixel
    int deviceId = 0;     // the row's board output
    int rowId = 0;        // the row the step belongs to
    int offset = 0;       // ms before the step starts
    int duration = 1000;  // ms, transmission interval
    int direction = 0;    // 0 direct, 1 reverse
    int tr = 0;           // 0 continuous, 1 momentary, 2 comet
    int offsetOff = 0;    // ms until the status change; 0 none
    int rc = 1;           // repetitions of the status change
    int rd = 0;           // ms between them
    int onBr = 100;
    int offBr = 0;
    quint32 onColor = 0xFFFFFFFFu;
    quint32 offColor = 0xFF000000u;

    bool isDim() const { return kind == Kind::dim; }

    // A new step for a row: its whole range, from its first to its last pixel
    // (pixelStart + pixelCount - 1, the end the range controls reach).
    static PixelRowProgram forRow(const PixelRow &row, bool dim);

    // "dId", "rId", "dOn", "dur", "dir", "tr", "rc", "rd", "dOff", "min",
    // "max", then "offBr", "onBr" (dim) or "offColor", "onColor" as text.
    Json toJson() const;
    // Throws JsonReadError for a missing required key or a wrong type.
    static PixelRowProgram fromJson(const Json &j);
};

class PixelProgram
{
public:
    PixelProgram() = default;
    PixelProgram(int item, const QString &name, const std::optional<QString> &id);

    QString name;
    std::optional<QString> id; // none only for a file read without "id"
    int item = 0;
    bool repeat = false;
    int rc = -1;                      // -1 endless
    int delay = 0;                    // ms between repetitions
    int endBr = 0;                    // percent, left at the end (non-rgb strips)
    quint32 endColor = 0xFF000000u;   // left at the end (rgb strips)
    std::vector<PixelRowProgram> rows;
    QString title;                    // what pickers show: the name

    QString idText() const { return id.value_or(QString()); }

    // {"id", "item", "name", "repeat", "rc", "delay", "endBr", "endColor", "rows"}.
    Json toJson() const;
    // The file: compact JSON in UTF-8, nothing after the closing brace.
    QByteArray fileBytes() const;
    // Throws JsonReadError (a missing required key, a wrong type).
    static PixelProgram fromJson(const Json &j);
    // The file as the board delivers it: anything after the last "}" and
    // white space around the object are ignored. Nothing when the text holds
    // no "}", is no JSON object or is no program; `why` then says why.
    static std::optional<PixelProgram> fromFile(const QByteArray &bytes, QString *why = nullptr);

    // The id of a program made at `when` (local time): the ISO weekday digit
    // (1 Monday .. 7 Sunday) then the seconds since midnight, no leading zeros.
    static QString idAt(const QDateTime &when);
    // idAt(when) unless one of `taken` has it; then ids of the same form
    // (weekday digit and a second of the day) drawn with `draw` (a number in
    // [0, bound)) until one is free, so a new program never replaces another.
    static QString freeId(const QDateTime &when, const QStringList &taken,
                          const std::function<quint32(quint32 bound)> &draw = {});
};

// The pixel range picker's buttons: each moves one end by exactly one pixel
// and keeps at least one pixel between the ends; a press that may not act
// changes nothing and answers false.
struct PixelRange
{
    double lower = 0; // the row's first pixel
    double upper = 0; // the row's last pixel
    double start = 0; // the step's min
    double end = 0;   // the step's max

    bool startPlus();  // only while start < end - 1
    bool startMinus(); // only while start > lower
    bool endPlus();    // only while end < upper
    bool endMinus();   // only while end > start + 1
};

// A repetition count typed in the program editor: a whole number above 0;
// anything else (text, 0, a negative number) is refused.
std::optional<int> pixelRepetitionsFromText(const QString &text);
