/*
 * Passes calls from QML on to the size, motion and picker rules and returns what they answer, so
 * no rule is decided here and a change to one belongs behind these calls. No state is kept between
 * calls, which may come in any order. Two kinds of glue are added: a part number from QML is
 * brought into the range of the enum before the wheel rules see it, and a Time is turned into a
 * map of named parts and back for the time picker.
 */
#include "toolkit/dialog_rules.h"

#include "models/time.h"
#include "widgets/dialog_size.h"
#include "widgets/picker_rules.h"
#include "widgets/tile_motion.h"

#include <QQmlEngine>

#include <algorithm>

namespace {

// QML sends a plain number, and a bare cast would let a value outside 0..4 reach the wheel rules
// as a part that does not exist. Out of range goes to the nearest end: -1 becomes 0, 9 becomes 4.
PickerRules::TimePart part(int p)
{
    return static_cast<PickerRules::TimePart>(std::clamp(p, 0, 4));
}

} // namespace

DialogRules *DialogRules::create(QQmlEngine *, QJSEngine *) { return new DialogRules(); }

bool DialogRules::isLandscape(QSizeF window) const { return DialogSize::isLandscape(window); }
// The row stands last here so that QML can leave it out, but goes first in the call below. The
// three sizes share one type, so a swapped pair would still compile; keep window, portrait,
// landscape in that order.
QSizeF DialogRules::frameSize(QSizeF window, QSizeF portraitSize, QSizeF landscapeSize, DialogSizes::Dialog row) const
{
    return DialogSizes::frame(row, window, portraitSize, landscapeSize);
}
QSizeF DialogRules::itemDialogSize(QSizeF window, bool hasPages) const
{
    return DialogSize::itemDialog(window, hasPages);
}
bool DialogRules::itemDialogFullScreen(QSizeF window) const { return DialogSize::itemDialogFullScreen(window); }
QSizeF DialogRules::confirmationSize(QSizeF window) const { return DialogSize::confirmation(window); }
QSizeF DialogRules::renameSize(QSizeF window) const { return DialogSize::rename(window); }
QSizeF DialogRules::pickerSize(QSizeF window) const { return DialogSize::picker(window); }
QSizeF DialogRules::detailsSize(QSizeF window) const { return DialogSize::details(window); }
QSizeF DialogRules::sliderPickerSize(QSizeF window) const { return DialogSize::sliderPicker(window); }
QSizeF DialogRules::timePickerSize(QSizeF window) const { return DialogSize::timePicker(window); }
QSizeF DialogRules::numberPickerSize(QSizeF window) const { return DialogSize::numberPicker(window); }
QSizeF DialogRules::twoButtonsCardSize(QSizeF window) const { return DialogSize::twoButtonsCard(window); }

double DialogRules::shakeAngle(double v) const { return TileMotion::angle(v); }
int DialogRules::shakePeriod() const { return TileMotion::kPeriodMs; }

bool DialogRules::renameCanConfirm(const QString &text, int minLength) const
{
    return PickerRules::renameCanConfirm(text, minLength);
}
bool DialogRules::renameAccepts(const QString &text, const QString &pattern) const
{
    return PickerRules::renameAccepts(text, pattern);
}

int DialogRules::roundHalfAwayFromZero(double value) const { return PickerRules::roundHalfAwayFromZero(value); }
double DialogRules::sliderStep(double min, double max) const { return PickerRules::sliderStep(min, max); }
int DialogRules::sliderValue(double position, double min, double max) const
{
    return PickerRules::sliderValue(position, min, max);
}

int DialogRules::wheelMax(int p, int maxTimePart) const { return PickerRules::wheelMax(part(p), maxTimePart); }
int DialogRules::wheelStep(int p) const { return PickerRules::wheelStep(part(p)); }
int DialogRules::wheelValue(int p, int value, int maxTimePart) const
{
    return PickerRules::wheelValue(part(p), value, maxTimePart);
}

// The cast drops a fraction of a millisecond: 1500.9 is split as 1500. The total goes out as a
// double because that is what a script number is, exact for whole numbers up to 2^53.
QVariantMap DialogRules::timeFromMilliseconds(double milliseconds) const
{
    const Time t = Time::fromMilliseconds(qint64(milliseconds));
    return {{QStringLiteral("day"), t.day}, {QStringLiteral("h"), t.h}, {QStringLiteral("m"), t.m},
            {QStringLiteral("s"), t.s},     {QStringLiteral("ms"), t.ms},
            {QStringLiteral("milliseconds"), double(t.milliseconds)}};
}

// Only the five parts are read. The "milliseconds" entry of the map is ignored, so a picker may
// change "h" alone and still get a total that fits the parts. A part that is missing or is no
// number counts as 0.
double DialogRules::timeToMilliseconds(const QVariantMap &time) const
{
    Time t;
    t.day = time.value(QStringLiteral("day")).toInt();
    t.h = time.value(QStringLiteral("h")).toInt();
    t.m = time.value(QStringLiteral("m")).toInt();
    t.s = time.value(QStringLiteral("s")).toInt();
    t.ms = time.value(QStringLiteral("ms")).toInt();
    return double(t.convertToMilliseconds());
}
