/*
 * Spreads one choice made in a dialog over a list of lights. The QML list is first narrowed to
 * lights of the kind the command suits, then each light's model gets its own call. ColourLights
 * holds no state of its own, while RingSettle keeps the picked colour and weak references to the
 * lights until its settle is done with them.
 */
#include "colour_lights.h"

#include "item_object.h"
#include "models/items/rgb/rgb.h"
#include "models/items/zel_light/zel_light.h"

#include <QQmlEngine>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Null entries, foreign objects and items of another kind drop out, and the order is kept. Repeats
// stay, so a light listed twice is commanded twice. The shared pointers keep the lights alive
// while the caller loops.
template <class Kind>
std::vector<std::shared_ptr<Kind>> lightsOf(const QVariantList &list)
{
    std::vector<std::shared_ptr<Kind>> lights;
    for (const QVariant &v : list) {
        auto *object = qobject_cast<ItemObject *>(v.value<QObject *>());
        if (std::shared_ptr<Kind> light = object ? std::dynamic_pointer_cast<Kind>(object->item()) : nullptr)
            lights.push_back(std::move(light));
    }
    return lights;
}

quint32 argbOfColour(const QColor &color) { return quint32(color.rgba()); }

// The colour light keeps what it sends: its views redraw at once.
void sendEach(const QVariantList &list, const RgbSend &send)
{
    for (const std::shared_ptr<Rgb> &light : lightsOf<Rgb>(list)) {
        light->sendOnOffCommand(send);
        // Comes after the command, so views that read the light now find the state the command
        // left.
        emit light->stateChanged();
    }
}

// Halves go away from zero: 72.5 gives 73.
int rounded(double value) { return int(std::lround(value)); }

} // namespace

ColourLights *ColourLights::create(QQmlEngine *, QJSEngine *) { return new ColourLights(); }

void ColourLights::sendColor(const QVariantList &lights, const QColor &color) const
{
    sendEach(lights, RgbSend::oneColour(argbOfColour(color)));
}

void ColourLights::switchAll(const QVariantList &lights, bool on) const
{
    sendEach(lights, RgbSend::withState(on ? 1 : 0));
}

// No target mode is named, so a group with mixed modes stays mixed, each light swapped.
void ColourLights::toggleMode(const QVariantList &lights) const
{
    RgbSend send;
    send.changeMode = true;
    sendEach(lights, send);
}

void ColourLights::setChangeTime(const QVariantList &lights, int milliseconds) const
{
    RgbSend send;
    send.changeTimeMs = milliseconds;
    sendEach(lights, send);
}

void ColourLights::setCount(const QVariantList &lights, int count) const
{
    RgbSend send;
    send.numberOfColors = count;
    sendEach(lights, send);
}

void ColourLights::setSlot(const QVariantList &lights, ItemObject *master, int index, const QColor &color) const
{
    // An index outside the slots leaves both the lights and the master untouched.
    if (index < 0 || index >= RgbColors::SlotCount)
        return;
    for (const std::shared_ptr<Rgb> &light : lightsOf<Rgb>(lights))
        light->sendSlotColor(index, argbOfColour(color));
    // The master may also be in the list; it then gets the command above as well as this local
    // change. A null master, or one of another kind, is skipped.
    if (const std::shared_ptr<Rgb> m = master ? std::dynamic_pointer_cast<Rgb>(master->item()) : nullptr) {
        m->setSlotColor(index, argbOfColour(color));
        emit m->stateChanged();
    }
}

void ColourLights::setColourSensorColor(const QVariantList &lights, bool presence, const QColor &color) const
{
    for (const std::shared_ptr<Rgb> &light : lightsOf<Rgb>(lights)) {
        // One colour is filled per call and the other goes as nullopt.
        if (presence)
            light->sendSetSensorCommand({}, argbOfColour(color), std::nullopt);
        else
            light->sendSetSensorCommand({}, std::nullopt, argbOfColour(color));
    }
}

void ColourLights::sendLevels(const QVariantList &lights, double br, double temp) const
{
    // The doubles are handed over as they are; unlike the sensor levels below, they are not
    // rounded here.
    for (const std::shared_ptr<ZelLight> &light : lightsOf<ZelLight>(lights))
        light->sendLevels(br, temp);
}

void ColourLights::setWhiteSensorLevels(const QVariantList &lights, bool presence, double br, double temp) const
{
    for (const std::shared_ptr<ZelLight> &light : lightsOf<ZelLight>(lights)) {
        // Presence and absence alternate in the arguments: 72.5 and 120 for presence go as 73,
        // nullopt, 120, nullopt.
        if (presence)
            light->sendSetSensorCommand({}, rounded(br), std::nullopt, rounded(temp), std::nullopt);
        else
            light->sendSetSensorCommand({}, std::nullopt, rounded(br), std::nullopt, rounded(temp));
    }
}

void RingSettle::pick(const QVariantList &lights, const QColor &color)
{
    // Weak, so that a colour still waiting does not keep a removed light alive.
    std::vector<std::weak_ptr<Rgb>> held;
    for (const std::shared_ptr<Rgb> &light : lightsOf<Rgb>(lights))
        held.push_back(light);
    m_settle.pick(std::move(held), argbOfColour(color));
    emit pendingChanged();
}
