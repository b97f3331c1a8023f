/*
 * Chooses the QML-facing class of an item by looking up the metatype id of its state value in a
 * table of factory functions. Each entry points to one instance of the makeObject template, and
 * whatever the table lacks becomes a plain ItemObject.
 */
#include "kind_objects.h"

#include "models/item.h"

#include <QHash>
#include <QMetaType>

namespace {

using Maker = ItemObject *(*)(const std::shared_ptr<Item> &, ViewParts &, QObject *);

// Gives every class a factory with the same signature, so that they fit one table of function
// pointers. Object needs a constructor taking item, views and parent; the classes get theirs by
// inheriting it.
template <class Object>
ItemObject *makeObject(const std::shared_ptr<Item> &item, ViewParts &views, QObject *parent)
{
    return new Object(item, views, parent);
}

} // namespace

QStringList RgbObject::slotTexts() const
{
    // The state delivers its colours as variants; converting them here lets the property be a
    // typed string list.
    QStringList texts;
    for (const QVariant &text : state().slotTexts())
        texts << text.toString();
    return texts;
}

ItemObject *KindObjects::make(const std::shared_ptr<Item> &item, ViewParts &views, QObject *parent)
{
    // By the type of the state the item gives (a kind without one gives an
    // invalid value): one line per state type, no kind named.
    static const QHash<int, Maker> makers = {
        {qMetaTypeId<DoorState>(), &makeObject<DoorObject>},
        {qMetaTypeId<DimmerState>(), &makeObject<DimmerObject>},
        {qMetaTypeId<ATSState>(), &makeObject<AtsObject>},
        {qMetaTypeId<MultiMeterState>(), &makeObject<MultiMeterObject>},
        {qMetaTypeId<SwlState>(), &makeObject<SwlObject>},
        {qMetaTypeId<RgbState>(), &makeObject<RgbObject>},
        {qMetaTypeId<LuxMeterState>(), &makeObject<LuxMeterObject>},
        {qMetaTypeId<PixelState>(), &makeObject<PixelObject>},
        {qMetaTypeId<THControlState>(), &makeObject<THControlObject>},
        {qMetaTypeId<ZelLightState>(), &makeObject<ZelLightObject>},
        {qMetaTypeId<WacState>(), &makeObject<WacObject>},
        {qMetaTypeId<OutletState>(), &makeObject<OutletObject>},
        {qMetaTypeId<RangeMeterState>(), &makeObject<RangeMeterObject>},
        {qMetaTypeId<AudioPowerState>(), &makeObject<AudioPowerObject>},
        {qMetaTypeId<MusicPlayerState>(), &makeObject<MusicPlayerObject>},
        {qMetaTypeId<FanState>(), &makeObject<FanObject>},
        {qMetaTypeId<StairState>(), &makeObject<StairObject>},
        {qMetaTypeId<GsmState>(), &makeObject<GsmObject>},
        {qMetaTypeId<ThermostatState>(), &makeObject<ThermostatObject>},
        {qMetaTypeId<PowerState>(), &makeObject<PowerObject>},
        {qMetaTypeId<CurtainState>(), &makeObject<CurtainObject>},
        {qMetaTypeId<DoorLockState>(), &makeObject<DoorLockObject>},
        {qMetaTypeId<FanCoilState>(), &makeObject<FanCoilObject>},
        {qMetaTypeId<TouchKeyToggleState>(), &makeObject<TouchKeyToggleObject>},
    };
    // A null item, an invalid state value and a state type without an entry all come out as a null
    // maker, since QHash::value returns a default-built value for a missing key.
    const Maker maker = item ? makers.value(item->stateValue().metaType().id()) : nullptr;
    return maker ? maker(item, views, parent) : new ItemObject(item, views, parent);
}
