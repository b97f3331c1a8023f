/*
 * Connects QML to the meter items through four objects. MeterRulesObject keeps no state: it
 * forwards to the core rules, or finds the concrete item behind an ItemObject for a single
 * command. MeterPoll and GsmDialogModel hold on to an item and replace their poll or controller
 * when it changes. GaugeDial paints the gauge: its property setters end in touch(), its costly
 * face comes from an image cache shared through the window, and needle, knob and value go over
 * that face at each paint. An item of the wrong kind makes the commands do nothing.
 */
#include "items/meter_views.h"
#include "toolkit/view_session.h"
#include "toolkit/tile_drawing.h"

#include "models/building.h"
#include "models/item.h"
#include "models/items/gsm/gsm.h"
#include "widgets/gsm_dialog_controller.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/meters/meter_rules.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/power/power.h"
#include "models/items/range_meter/range_meter.h"
#include "models/time.h"
#include "items/item_object.h"
#include "toolkit/metrics.h"
#include "services/session.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QHash>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <limits>

namespace {

// Gives null both for no item and for an item of another kind, so callers need one test. The
// shared pointer keeps the item alive while the caller works with it.
template <class Kind>
std::shared_ptr<Kind> kindOf(ItemObject *item)
{
    return item ? std::dynamic_pointer_cast<Kind>(item->item()) : nullptr;
}

} // namespace

// The QML engine takes ownership of the object returned here and deletes it with itself.
MeterRulesObject *MeterRulesObject::create(QQmlEngine *, QJSEngine *) { return new MeterRulesObject; }

int MeterRulesObject::highFirst() const { return MeterRules::kHighFirst; }
int MeterRulesObject::highLast() const { return MeterRules::kHighLast; }
int MeterRulesObject::lowFirst() const { return MeterRules::kLowFirst; }
int MeterRulesObject::lowLast() const { return MeterRules::kLowLast; }
double MeterRulesObject::gaugeStart() const { return MeterRules::kGaugeStart; }
double MeterRulesObject::gaugeSweep() const { return MeterRules::kGaugeSweep; }
QStringList MeterRulesObject::emptyScale() const { return MeterRules::gaugeScaleLabels(0); }
QStringList MeterRulesObject::operatorPictures() const { return MeterRules::gsmOperatorPictures(); }

QString MeterRulesObject::realText(double value) const { return MeterRules::realText(value); }
QString MeterRulesObject::oneDecimal(double value) const { return MeterRules::oneDecimal(value); }
QString MeterRulesObject::numberFilter(const QString &text) const { return MeterRules::numberFilter(text); }
bool MeterRulesObject::isNumber(const QString &text) const { return MeterRules::parseNumber(text, nullptr); }

double MeterRulesObject::number(const QString &text) const
{
    double v = 0;
    // NaN keeps text without a number apart from a typed 0.
    return MeterRules::parseNumber(text, &v) ? v : std::numeric_limits<double>::quiet_NaN();
}

int MeterRulesObject::takeHigh(int reported, int shown) const { return MeterRules::takeHigh(reported, shown); }
int MeterRulesObject::takeLow(int reported, int shown) const { return MeterRules::takeLow(reported, shown); }
int MeterRulesObject::pickerValue(bool changed, int picked, int limit) const
{
    return MeterRules::pickerValue(changed, picked, limit);
}

QString MeterRulesObject::delayText(double milliseconds) const
{
    // QML hands over numbers as doubles; the cast cuts the fraction, so 1500.9 counts as 1500 ms.
    Time t = Time::fromMilliseconds(qint64(milliseconds));
    return t.getTimeString(viewSession().language()).trimmed();
}

bool MeterRulesObject::insideThumbnail(QQuickItem *view) const
{
    // The walk starts at the parent, so the name on the view itself does not count. A null view
    // gives false.
    for (QQuickItem *p = view ? view->parentItem() : nullptr; p; p = p->parentItem())
        if (p->objectName() == QLatin1String("itemThumbnailView"))
            return true;
    return false;
}

bool MeterRulesObject::isAdmin(ItemObject *item) const
{
    // Each link of the chain may be missing: no item, or an item without a building, answers
    // false.
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> building = i ? i->getBuilding() : nullptr;
    return building && building->isAdmin;
}

void MeterRulesObject::multiMeterApply(ItemObject *item, const QVariantMap &config) const
{
    const std::shared_ptr<MultiMeter> meter = kindOf<MultiMeter>(item);
    if (!meter)
        return;
    MultiMeterConfig c;
    // Sets a field only from a finite number. A missing key, text that does not parse, NaN or
    // infinity leaves the optional empty, which below means that the meter's current value stays.
    // With {type: 1, max: "abc"} only the type is set.
    auto real = [&](const char *key, std::optional<double> &field) {
        if (config.contains(QLatin1String(key))) {
            bool ok = false;
            const double v = config.value(QLatin1String(key)).toDouble(&ok);
            if (ok && std::isfinite(v))
                field = v;
        }
    };
    if (config.contains(QStringLiteral("type")))
        c.type = config.value(QStringLiteral("type")).toInt();
    if (config.contains(QStringLiteral("ac")))
        c.ac = config.value(QStringLiteral("ac")).toInt();
    real("range", c.range);
    real("max", c.max);
    real("maxDisplay", c.maxDisplay);
    meter->sendUpdateConfig(c);
    // The configuration shows at once, before the board confirms it.
    MultiMeterState &s = meter->fields();
    // Only the fields given are overwritten; value_or keeps the rest. This comes after the send,
    // so the command is made while the meter still holds its former values.
    s.type = c.type.value_or(s.type);
    s.ac = c.ac.value_or(s.ac);
    s.range = c.range.value_or(s.range);
    s.max = c.max.value_or(s.max);
    s.maxDisplay = c.maxDisplay.value_or(s.maxDisplay);
    // The fields were written directly, so the signal that makes views read them again has to be
    // emitted by hand.
    emit meter->stateChanged();
}

void MeterRulesObject::luxCalibrate(ItemObject *item, int offset) const
{
    if (const std::shared_ptr<LuxMeter> meter = kindOf<LuxMeter>(item))
        meter->sendCalibration(offset);
}

void MeterRulesObject::rangeOptions(ItemObject *item, bool autoSpacing, bool output, double timeout, double min,
                                    double max) const
{
    // number() yields NaN for text without a number, and converting NaN or infinity to int is
    // undefined in C++. Such a timeout is passed on as 0.
    if (const std::shared_ptr<RangeMeter> meter = kindOf<RangeMeter>(item))
        meter->sendOptionsCommand(autoSpacing, output, std::isfinite(timeout) ? int(timeout) : 0, min, max);
}

void MeterRulesObject::powerLimits(ItemObject *item, bool highChanged, int high, bool lowChanged, int low) const
{
    const std::shared_ptr<Power> power = kindOf<Power>(item);
    if (!power)
        return;
    if (highChanged)
        power->setHighLimit(high);
    if (lowChanged)
        power->setLowLimit(low);
}

// ----- MeterPoll -----

MeterPoll::MeterPoll(QObject *parent) : QObject(parent) {}
MeterPoll::~MeterPoll() = default;

void MeterPoll::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    m_item = item;
    rebuild();
    emit changed();
}

void MeterPoll::setVoltage(bool voltage)
{
    if (m_voltage == voltage)
        return;
    m_voltage = voltage;
    rebuild();
    emit changed();
}

void MeterPoll::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    rebuild();
    emit changed();
}

void MeterPoll::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    // Passed to the running poll instead of rebuilding it, since a rebuild would start the poll
    // anew at each press and release. Without a range poll the flag is just kept, and rebuild()
    // hands it to the next one.
    if (m_range)
        m_range->setDragging(dragging);
    emit changed();
}

void MeterPoll::rebuild()
{
    // Both polls go first, so at most one exists afterwards and none outlives a change of item or
    // mode.
    m_range.reset();
    m_power.reset();
    // QML may assign the properties in any order. Every setter that matters here rebuilds, and
    // nothing starts until there is an item and running is true.
    if (!m_running || !m_item)
        return;
    // The mode alone decides which kind is looked for. With voltage set and a distance meter as
    // the item, the cast gives null and no poll runs; the other branch is not tried.
    if (m_voltage) {
        if (const std::shared_ptr<Power> power = kindOf<Power>(m_item)) {
            m_power = std::make_unique<PowerPoll>(viewSession().clock(), power);
            m_power->start();
        }
    } else if (const std::shared_ptr<RangeMeter> meter = kindOf<RangeMeter>(m_item)) {
        m_range = std::make_unique<RangeMeterPoll>(viewSession().clock(), meter);
        // Set before start(), so that a poll made in the middle of a drag begins with the right
        // state.
        m_range->setDragging(m_dragging);
        m_range->start();
    }
}

// ----- GsmDialogModel -----

GsmDialogModel::GsmDialogModel(QObject *parent) : QObject(parent) {}
// Defined here because the header only declares GsmDialogController, and unique_ptr needs the
// complete type to delete it.
GsmDialogModel::~GsmDialogModel() = default;

void GsmDialogModel::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    // Without this, updates of the former item would go on emitting changed for the new one.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    // The old controller is destroyed before the next is made. Assigning over it would construct
    // the new one first, and for a moment two would exist where the process is to have one
    // registered.
    m_controller.reset();
    if (const std::shared_ptr<Gsm> gsm = kindOf<Gsm>(item)) {
        m_controller = std::make_unique<GsmDialogController>(gsm);
        connect(item, &ItemObject::updated, this, &GsmDialogModel::changed);
    }
    emit itemChanged();
    emit changed();
}

// Without a GSM item there is no controller, and the getters then answer with empty text or false.
QString GsmDialogModel::ussd() const { return m_controller ? m_controller->ussd : QString(); }
bool GsmDialogModel::showOperators() const { return m_controller && m_controller->showOperators; }

void GsmDialogModel::setShowOperators(bool show)
{
    if (!m_controller || m_controller->showOperators == show)
        return;
    m_controller->showOperators = show;
    emit changed();
}

QString GsmDialogModel::mobile() const
{
    const std::shared_ptr<Gsm> gsm = kindOf<Gsm>(m_item);
    return gsm ? gsm->mobile : QString();
}

bool GsmDialogModel::mayUseMessaging() const { return m_controller && m_controller->mayUseMessaging(); }

void GsmDialogModel::runUssd(const QString &code)
{
    if (m_controller && m_controller->runUssd(code))
        emit changed();
}

void GsmDialogModel::chargeInquiry(int operatorIndex)
{
    if (m_controller)
        m_controller->chargeInquiry(operatorIndex);
}

bool GsmDialogModel::setInternet(bool enable) { return m_controller && m_controller->setInternet(enable); }

void GsmDialogModel::saveNumber(const QString &number)
{
    const std::shared_ptr<Gsm> gsm = kindOf<Gsm>(m_item);
    if (!gsm)
        return;
    // A count instead of a flag, because saves may overlap: after two calls it is 2, the first
    // answer leaves 1 and saving() stays true until the second. It is raised before the request,
    // so the answer finds it counted whenever it comes.
    ++m_saving;
    emit changed();
    // The answer may come after the dialog is gone. The guarded pointer is then null and the
    // handler returns without touching the dead object.
    QPointer<GsmDialogModel> self(this);
    GsmDialogController::saveNumber(gsm, number, [self](GsmDialogController::Saved result) {
        if (!self)
            return;
        // Lowered before the signals, so that a handler of numberSaved already reads the new
        // saving state.
        --self->m_saving;
        emit self->changed();
        emit self->numberSaved(result == GsmDialogController::Saved::Saved);
    });
}

// ----- GaugeDial -----

namespace {

// What a gauge's face is drawn from: all but the needle.
struct GaugeFaceKey
{
    QSize pixels;
    // Pixels alone do not fix the look: 200 pixels at a ratio of 2 are a gauge 100 wide with
    // ring() about 0.59, at a ratio of 1 a gauge 200 wide with ring() 1.
    qreal dpr;
    bool thumbnail;
    QRgb band, axis, text;
    QString family;
    double labelPixelSize;
    QStringList labels;
    friend bool operator==(const GaugeFaceKey &, const GaugeFaceKey &) = default;
    // Covers the same fields as the comparison, so equal keys hash alike. Whatever else
    // paintFace() comes to depend on must join the key, or a gauge would be given a face drawn
    // from another value.
    friend size_t qHash(const GaugeFaceKey &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.pixels.width(), k.pixels.height(), k.dpr, k.thumbnail, k.band, k.axis, k.text,
                          k.family, k.labelPixelSize, k.labels);
    }
};

// The faces drawn in one window, kept with it: a page shows many meters of
// the same scale at the same size, and the face (arcs, ticks, laid-out
// numbers) is what costs; each gauge then draws its needle over a copy.
class GaugeFaces : public QObject
{
public:
    static GaugeFaces &of(QQuickWindow &window)
    {
        // (No meta-object of its own: found by its C++ type.)
        for (QObject *child : window.children())
            if (auto *faces = dynamic_cast<GaugeFaces *>(child))
                return *faces;
        // The window becomes the parent and deletes the cache with itself; later calls find it
        // among the children.
        return *new GaugeFaces(&window);
    }
    QHash<GaugeFaceKey, QImage> images;

private:
    explicit GaugeFaces(QObject *parent) : QObject(parent) {}
};

} // namespace

GaugeDial::GaugeDial(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The size setter returns early for a value equal to the default 10, so the font has to be
    // built once here.
    setLabelFont();
}

// The common end of the property setters. The value is laid out before the signal, so that a
// handler reading labelValuePixelSize gets the new size.
void GaugeDial::touch()
{
    layOutValue();
    emit changed();
    update();
}

void GaugeDial::setLabel(const QString &label)
{
    if (m_labelText == label)
        return;
    m_labelText = label;
    touch();
}

Metrics *GaugeDial::metrics() const { return m_metrics; }

void GaugeDial::setMetrics(Metrics *metrics)
{
    if (m_metrics == metrics)
        return;
    m_metrics = metrics;
    touch();
}

QRectF GaugeDial::labelBox() const
{
    if (m_thumbnail)
        return {};
    const double r = radius();
    // In a gauge of 200 by 200 the radius is 95 and the centre (100, 100). The box is then 133
    // wide and 33.25 high, starts at (33.5, 152.25) and ends at y = 185.5.
    return {cx() - r * 0.7, cy() + r * 0.9 - r * 0.35, r * 1.4, r * 0.35};
}

void GaugeDial::layOutValue()
{
    TileLine::Style style;
    style.family = m_family;
    style.maxPx = m_metrics ? m_metrics->fontHeadline : 0;
    style.minPx = 6;
    style.alignment = Qt::AlignCenter;
    if (m_thumbnail || m_labelText.isEmpty())
        m_label.clear();
    else
        m_label.set(m_metrics, m_labelText, style, labelBox());
}

void GaugeDial::setFraction(double fraction)
{
    if (m_fraction == fraction)
        return;
    m_fraction = fraction;
    touch();
}

void GaugeDial::setScaleLabels(const QStringList &labels)
{
    if (m_labels == labels)
        return;
    m_labels = labels;
    touch();
}

void GaugeDial::setBandColor(const QColor &colour)
{
    if (m_band == colour)
        return;
    m_band = colour;
    touch();
}

void GaugeDial::setAxisColor(const QColor &colour)
{
    if (m_axis == colour)
        return;
    m_axis = colour;
    touch();
}

void GaugeDial::setTextColor(const QColor &colour)
{
    if (m_text == colour)
        return;
    m_text = colour;
    touch();
}

void GaugeDial::setFontFamily(const QString &family)
{
    if (m_family == family)
        return;
    m_family = family;
    // m_font is a kept copy made from family and size, so it is renewed before the repaint that
    // uses it.
    setLabelFont();
    touch();
}

void GaugeDial::setLabelPixelSize(double size)
{
    if (m_labelPixelSize == size)
        return;
    m_labelPixelSize = size;
    setLabelFont();
    touch();
}

void GaugeDial::setThumbnail(bool thumbnail)
{
    if (m_thumbnail == thumbnail)
        return;
    m_thumbnail = thumbnail;
    touch();
}

void GaugeDial::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The window is null when the gauge leaves its scene; face() then draws without a cache. The
    // lookup belongs here because it may create a child object of the window.
    if (change == ItemSceneChange)
        m_faces = value.window ? &GaugeFaces::of(*value.window) : nullptr;
    QQuickPaintedItem::itemChange(change, value);
}

void GaugeDial::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes neither the radius nor the value's box, so only a new size lays out
    // again.
    if (newGeometry.size() != oldGeometry.size()) {
        layOutValue();
        emit geometryChanged();
    }
}

// Fraction 0 is the start of the scale and 1 its end; 0.25 lies 60 degrees after the start on the
// 240-degree arc. The fraction is not limited here.
double GaugeDial::needleAngle() const { return MeterRules::kGaugeStart + MeterRules::kGaugeSweep * m_fraction; }

void GaugeDial::setLabelFont()
{
    m_font = QFont(m_family);
    // QFont accepts only pixel sizes above 0. The fraction is cut, so 10.8 becomes 10 and 0.4 is
    // raised to 1.
    m_font.setPixelSize(std::max(1, int(m_labelPixelSize)));
}

QString GaugeDial::labelText(int index) const
{
    return m_thumbnail || index < 0 || index >= m_labels.size() ? QString() : m_labels.at(index);
}

// The number laid out once: its box comes from the same layout that draws it.
QRectF GaugeDial::layOutLabel(int index, QTextLayout &layout) const
{
    const QString text = labelText(index);
    if (text.isEmpty())
        return {};
    layout.setText(text);
    layout.setFont(m_font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<float>::max());
    layout.endLayout();
    const double w = std::ceil(line.naturalTextWidth());
    const double h = std::ceil(line.height());
    // Five numbers stand at the quarters of the sweep, index 0 at its start and 4 at its end.
    const double a = (MeterRules::kGaugeStart + MeterRules::kGaugeSweep * index / 4) * M_PI / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // As far out as the box's farthest corner stays a pixel inside the ticks.
    const double e = std::abs(c) * w / 2 + std::abs(s) * h / 2;
    const double room = tickInner() - 1;
    // Solves distance² + 2 · e · distance + (w² + h²) / 4 = room², the farthest corner's distance
    // from the centre being exactly room. For a 20 by 10 box straight to the right with room 72, e
    // is 10 and the distance about 61.8; its corner at (71.8, 5) is then 72 away. The inner limit
    // keeps the root real, the outer one leaves a number that does not fit at the centre.
    const double distance = std::max(0.0, -e + std::sqrt(std::max(0.0, e * e - (w * w + h * h) / 4 + room * room)));
    return {cx() + distance * c - w / 2, cy() + distance * s - h / 2, w, h};
}

QRectF GaugeDial::labelRect(int index) const
{
    QTextLayout layout;
    return layOutLabel(index, layout);
}

void GaugeDial::paintFace(QPainter *painter) const
{
    const double r = radius();
    const double k = ring();
    const QPointF centre(cx(), cy());
    painter->setRenderHint(QPainter::Antialiasing);
    // An arc of the scale, clockwise from the start (QPainter turns the other way).
    auto arc = [&](double arcRadius, double penWidth, const QColor &colour) {
        if (penWidth <= 0 || !colour.isValid() || colour.alpha() == 0)
            return;
        QPainterPath path;
        const QRectF box(centre.x() - arcRadius, centre.y() - arcRadius, 2 * arcRadius, 2 * arcRadius);
        // Without this move the path would begin at (0, 0), and arcTo() would join that point to
        // the arc with a straight line.
        path.arcMoveTo(box, -MeterRules::kGaugeStart);
        path.arcTo(box, -MeterRules::kGaugeStart, -MeterRules::kGaugeSweep);
        painter->strokePath(path, QPen(colour, penWidth, Qt::SolidLine, Qt::FlatCap));
    };
    if (!m_thumbnail)
        arc(r - 5 * k, 10 * k, m_axis);
    // The rings lie side by side. At radius 95 with k = 1 the axis covers 85 to 95, the band 80 to
    // 85 and the ticks 73 to 79. A thumbnail has only the band, 3 wide at the outer edge.
    arc(m_thumbnail ? r - 1.5 : r - 12.5 * k, m_thumbnail ? 3 : 5 * k, m_band);

    if (!m_thumbnail) {
        // The ticks, each 6 long and 2 wide across the arc (scaled as the ring).
        QPainterPath ticks;
        for (int i = 0; i < 5; ++i) {
            const double a = (MeterRules::kGaugeStart + MeterRules::kGaugeSweep * i / 4) * M_PI / 180;
            const QPointF d(std::cos(a), std::sin(a));
            ticks.moveTo(centre + tickInner() * d);
            ticks.lineTo(centre + (r - 16 * k) * d);
        }
        painter->strokePath(ticks, QPen(m_text, 2, Qt::SolidLine, Qt::FlatCap));

        painter->setPen(m_text);
        for (int i = 0; i < 5; ++i) {
            QTextLayout layout;
            const QRectF box = layOutLabel(i, layout);
            if (!box.isEmpty())
                layout.draw(painter, QPointF(box.x() + (box.width() - layout.lineAt(0).naturalTextWidth()) / 2, box.y()));
        }
    }
}

QImage GaugeDial::face() const
{
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * dpr).toSize();
    if (pixels.isEmpty())
        return {};
    GaugeFaceKey key{pixels, dpr, m_thumbnail, m_band.rgba(), m_axis.rgba(), m_text.rgba(),
                     m_family, m_labelPixelSize, m_labels};
    // (Made in the GUI thread when the gauge entered its window: this may
    // run in the window's render thread, the GUI thread waiting.)
    auto *faces = static_cast<GaugeFaces *>(m_faces.data());
    if (faces)
        if (const auto found = faces->images.constFind(key); found != faces->images.constEnd())
            return *found;
    // A new QImage holds arbitrary memory, hence the transparent fill before painting. With the
    // pixel ratio set, paintFace() can draw in the item's own coordinates.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is passed on and shared.
        QPainter painter(&image);
        paintFace(&painter);
    }
    image = tiledrawing::withoutPainter(image);
    if (faces) {
        // Bounded: a page shows a few scales at a few sizes.
        if (faces->images.size() > 64)
            faces->images.clear();
        // Dropping the whole cache hurts no gauge: QImage shares its pixels by reference count, so
        // copies already handed out stay valid, and other faces are drawn again when next needed.
        faces->images.insert(key, image);
    }
    return image;
}

void GaugeDial::paint(QPainter *painter)
{
    const double r = radius();
    if (r <= 0)
        return;
    const QPointF centre(cx(), cy());
    painter->drawImage(QPointF(0, 0), face());
    painter->setRenderHint(QPainter::Antialiasing);
    // The needle: 60 % of the radius, 1 wide at the centre and 4 (2 in the
    // thumbnail) at the tip, turned to the value; then the knob over it.
    const double tip = m_thumbnail ? 1 : 2;
    // Drawn pointing right, which is angle 0. QPainter turns clockwise with y downwards, as the
    // sine and cosine of the ticks do, so needle and scale agree. At radius 95 it is 57 long.
    const QPolygonF needle{QPointF(0, -0.5), QPointF(r * 0.6, -tip), QPointF(r * 0.6, tip), QPointF(0, 0.5)};
    painter->save();
    painter->translate(centre);
    painter->rotate(needleAngle());
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_text);
    painter->drawPolygon(needle);
    painter->restore();
    const double knob = r * 0.16;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_text);
    painter->drawEllipse(centre, knob / 2, knob / 2);
    // Last, so that the value stays readable over the needle. It was laid out when a property or
    // the size changed; painting only draws it.
    m_label.draw(painter, m_text);
}
