/*
 * Offers the state of each kind to QML as a registered value type and through an ItemObject
 * subclass whose properties read it. A binding such as item.br calls a getter that fetches the
 * state with stateAs and returns one part, so these classes store nothing themselves. Their
 * properties all notify through the inherited updated signal, so one emission makes every binding
 * on the object read again. Two classes in between, for LED strips and sensor links, bring
 * differing states into one common value through a virtual getter, which lets one settings page
 * serve several kinds.
 */
#pragma once
// Each kind with a reported state as its own QML type: a tile or dialog of the
// kind declares `property DimmerObject item` (or casts, `item as DimmerObject`,
// where a group's master may be of another kind) and reads what it shows as
// the object's properties (`item.br`), which the QML tools check. Each reads
// its one field, where `item.state.br` would copy the whole state first; a
// view that shows most of a state holds it once
// (`readonly property wacState st: item.state`), checked against the kind's
// state struct. The object of an item is made by ItemObjects from the type of
// the item's state (KindObjects::make); kinds without a state are plain
// ItemObjects.
//
// A new kind with a state: its state struct (a Q_GADGET of the model), its
// object class and value type below, and its line in KindObjects::make.

#include "item_object.h"
#include "models/items/door/door.h"
#include "models/items/dimmer/dimmer.h"
#include "models/items/ats/ats.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/swl/swl.h"
#include "models/items/rgb/rgb.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/pixel/pixel.h"
#include "models/items/th_control/th_control.h"
#include "models/items/zel_light/zel_light.h"
#include "models/items/wac/wac.h"
#include "models/items/outlet/outlet.h"
#include "models/items/range_meter/range_meter.h"
#include "models/items/audio_power/audio_power.h"
#include "models/items/fan/fan.h"
#include "models/items/stair/stair.h"
#include "models/items/gsm/gsm.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/power/power.h"
#include "models/items/curtain/curtain.h"
#include "models/items/door_lock/door_lock.h"
#include "models/items/fan_coil/fan_coil_common_interface.h"
#include "models/items/touch_key_toggle/touch_key_toggle.h"
#include "models/items/music_player/music_player.h"
#include "models/items/sensor/sensor.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace KindObjects {
// The typed object for the item's kind, or a plain ItemObject.
ItemObject *make(const std::shared_ptr<Item> &item, ViewParts &views, QObject *parent);
} // namespace KindObjects

// The states are value types of QML, each under its own name.
struct DoorStateQml
{
    // The struct only carries the macros and is not meant to be instantiated: QML_FOREIGN makes
    // the registration describe DoorState in its place. The other wrappers below work the same
    // way.
    Q_GADGET
    QML_FOREIGN(DoorState)
    QML_VALUE_TYPE(doorState)
};
struct DimmerStateQml
{
    Q_GADGET
    QML_FOREIGN(DimmerState)
    QML_VALUE_TYPE(dimmerState)
};
// QML wants value type names to begin in lower case, hence atsState for ATSState. Views write this
// name in property declarations, so changing it breaks them.
struct ATSStateQml
{
    Q_GADGET
    QML_FOREIGN(ATSState)
    QML_VALUE_TYPE(atsState)
};
struct MultiMeterStateQml
{
    Q_GADGET
    QML_FOREIGN(MultiMeterState)
    QML_VALUE_TYPE(multiMeterState)
};
struct SwlStateQml
{
    Q_GADGET
    QML_FOREIGN(SwlState)
    QML_VALUE_TYPE(swlState)
};
struct RgbStateQml
{
    Q_GADGET
    QML_FOREIGN(RgbState)
    QML_VALUE_TYPE(rgbState)
};
struct LuxMeterStateQml
{
    Q_GADGET
    QML_FOREIGN(LuxMeterState)
    QML_VALUE_TYPE(luxMeterState)
};
struct PixelStateQml
{
    Q_GADGET
    QML_FOREIGN(PixelState)
    QML_VALUE_TYPE(pixelState)
};
// The lower-case rule again: THControlState is thControlState in QML.
struct THControlStateQml
{
    Q_GADGET
    QML_FOREIGN(THControlState)
    QML_VALUE_TYPE(thControlState)
};
struct ZelLightStateQml
{
    Q_GADGET
    QML_FOREIGN(ZelLightState)
    QML_VALUE_TYPE(zelLightState)
};
struct WacStateQml
{
    Q_GADGET
    QML_FOREIGN(WacState)
    QML_VALUE_TYPE(wacState)
};
struct OutletStateQml
{
    Q_GADGET
    QML_FOREIGN(OutletState)
    QML_VALUE_TYPE(outletState)
};
struct RangeMeterStateQml
{
    Q_GADGET
    QML_FOREIGN(RangeMeterState)
    QML_VALUE_TYPE(rangeMeterState)
};
struct MusicPlayerStateQml
{
    Q_GADGET
    QML_FOREIGN(MusicPlayerState)
    QML_VALUE_TYPE(musicPlayerState)
};
struct AudioPowerStateQml
{
    Q_GADGET
    QML_FOREIGN(AudioPowerState)
    QML_VALUE_TYPE(audioPowerState)
};
struct FanStateQml
{
    Q_GADGET
    QML_FOREIGN(FanState)
    QML_VALUE_TYPE(fanState)
};
struct StairStateQml
{
    Q_GADGET
    QML_FOREIGN(StairState)
    QML_VALUE_TYPE(stairState)
};
struct GsmStateQml
{
    Q_GADGET
    QML_FOREIGN(GsmState)
    QML_VALUE_TYPE(gsmState)
};
struct ThermostatStateQml
{
    Q_GADGET
    QML_FOREIGN(ThermostatState)
    QML_VALUE_TYPE(thermostatState)
};
struct PowerStateQml
{
    Q_GADGET
    QML_FOREIGN(PowerState)
    QML_VALUE_TYPE(powerState)
};
struct CurtainStateQml
{
    Q_GADGET
    QML_FOREIGN(CurtainState)
    QML_VALUE_TYPE(curtainState)
};
struct DoorLockStateQml
{
    Q_GADGET
    QML_FOREIGN(DoorLockState)
    QML_VALUE_TYPE(doorLockState)
};
struct FanCoilStateQml
{
    Q_GADGET
    QML_FOREIGN(FanCoilState)
    QML_VALUE_TYPE(fanCoilState)
};
struct TouchKeyToggleStateQml
{
    Q_GADGET
    QML_FOREIGN(TouchKeyToggleState)
    QML_VALUE_TYPE(touchKeyToggleState)
};
// This and the next two register sensor structs, not item states. KindObjects::make has no entry
// for them, so they get a value type but no object class.
struct SwlSensorQml
{
    Q_GADGET
    QML_FOREIGN(SwlSensor)
    QML_VALUE_TYPE(swlSensor)
};
struct FanSensorQml
{
    Q_GADGET
    QML_FOREIGN(FanSensor)
    QML_VALUE_TYPE(fanSensor)
};
struct DimmerSensorQml
{
    Q_GADGET
    QML_FOREIGN(DimmerSensor)
    QML_VALUE_TYPE(dimmerSensor)
};

// What a strip of LEDs (a stair light, a pixel strip) shows on its settings
// page, the same for both kinds.
struct LedSettingsValue
{
    // A plain aggregate without constructors; of() depends on that when it fills the members from
    // a braced list.
    Q_GADGET
    QML_VALUE_TYPE(ledSettings)
    Q_PROPERTY(int sensorState MEMBER sensorState)
    Q_PROPERTY(int onBr MEMBER onBr)
    Q_PROPERTY(int offBr MEMBER offBr)
    Q_PROPERTY(QString onColorText MEMBER onColorText)
    Q_PROPERTY(QString offColorText MEMBER offColorText)
    Q_PROPERTY(int deactiveTime MEMBER deactiveTime)
    Q_PROPERTY(int stepDelay MEMBER stepDelay)
    Q_PROPERTY(int timeout MEMBER timeout)
    Q_PROPERTY(int effect MEMBER effect)
    Q_PROPERTY(int effectsCount MEMBER effectsCount)

public:
    // The order of these ten members is part of the contract with of(), which fills them by
    // position. A member added or moved here needs the same change there.
    int sensorState = 0;
    // Not all defaults are 0: a value nobody filled has onBr 100, stepDelay 5 and timeout 10000.
    // LedStripObject::led() returns exactly that.
    int onBr = 100;
    int offBr = 0;
    QString onColorText;
    QString offColorText;
    int deactiveTime = 0;
    int stepDelay = 5;
    int timeout = 10000;
    int effect = 0;
    int effectsCount = 0;

    // Works for each state that has these names, with no common base needed. The two colour texts
    // are called as functions, the rest are read as members.
    template <class State>
    static LedSettingsValue of(const State &s)
    {
        // By position: swapping stepDelay and timeout would still compile, and a strip with 5 and
        // 10000 would then show 10000 as its step delay. The braces do reject narrowing, so a
        // state member that does not fit an int without loss fails to build.
        return {s.sensorState, s.onBr,     s.offBr,   s.onColorText(), s.offColorText(), s.deactiveTime,
                s.stepDelay,   s.timeout, s.effect, s.effectsCount};
    }
};

// Lets a view declare its item as LedStripObject and take a stair or a pixel strip alike. QML
// knows the type by name but cannot create one.
class LedStripObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(LedSettingsValue led READ led NOTIFY updated)
public:
    using ItemObject::ItemObject;
    // The property calls this virtual getter, so QML gets the override of the actual kind even
    // through the base type. A subclass that forgets to override it shows the defaults without an
    // error.
    virtual LedSettingsValue led() const { return {}; }
};

// The presence-sensor link of a light or fan as its sensor page shows it,
// the same for every kind that has one; the levels and colours a kind's link
// lacks stay 0 and "".
struct SensorLinkValue
{
    // Its members are assigned one by one in of(), so their order here is free, unlike in
    // LedSettingsValue.
    Q_GADGET
    QML_VALUE_TYPE(sensorLink)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(int timeout MEMBER timeout)
    Q_PROPERTY(int onBr MEMBER onBr)
    Q_PROPERTY(int offBr MEMBER offBr)
    Q_PROPERTY(int onTemp MEMBER onTemp)
    Q_PROPERTY(int offTemp MEMBER offTemp)
    Q_PROPERTY(QString onColor MEMBER onColor)
    Q_PROPERTY(QString offColor MEMBER offColor)

public:
    // This, st and timeout have to exist in every link type; the members after them are optional.
    int id = 0;
    int st = 0;
    int timeout = 0;
    int onBr = 0;
    int offBr = 0;
    int onTemp = 0;
    int offTemp = 0;
    // "#AARRGGBB", as the views take colours.
    QString onColor;
    // Same format as onColor; both are filled together or both stay empty.
    QString offColor;

    // Link is deduced from the state's sen member, so a new linked kind needs no code here as long
    // as its link uses the member names tested below.
    template <class Link>
    static SensorLinkValue of(const Link &sen)
    {
        SensorLinkValue v;
        v.id = sen.id;
        v.st = sen.st;
        v.timeout = sen.timeout;
        // The test is settled at compile time, and the branch is dropped for a link without on_br.
        // A link with on_br 70, off_br 10 and no temperatures gives onBr 70, offBr 10, onTemp 0
        // and offTemp 0.
        if constexpr (requires { sen.on_br; }) {
            v.onBr = sen.on_br;
            v.offBr = sen.off_br;
        }
        // Only on_temp is tested, but off_temp is read as well: the two come as a pair, and a link
        // with just the first does not compile.
        if constexpr (requires { sen.on_temp; }) {
            v.onTemp = sen.on_temp;
            v.offTemp = sen.off_temp;
        }
        // Tested by exact spelling, here without the underscore the levels have. If the member is
        // renamed in the link, the build still passes and the colours simply stay empty.
        if constexpr (requires { sen.onColor; }) {
            v.onColor = argbText(sen.onColor);
            v.offColor = argbText(sen.offColor);
        }
        return v;
    }
};

// Common type for the kinds with a presence-sensor link, so that the sensor page can read
// item.link without knowing which light or fan it has.
class LinkedObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(SensorLinkValue link READ link NOTIFY updated)
public:
    using ItemObject::ItemObject;
    // Gives zeros and empty texts unless the kind overrides it.
    virtual SensorLinkValue link() const { return {}; }
};

// The inherited constructor is what makeObject calls to build this class, so the using line has to
// stay; the same holds for the classes after it.
class DoorObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(DoorState state READ state NOTIFY updated)
    Q_PROPERTY(bool open READ isOpen NOTIFY updated)
public:
    using ItemObject::ItemObject;
    // Returned by value: each call fetches the state anew, so a copy held by a view does not
    // follow later changes until updated makes the binding read again.
    DoorState state() const { return stateAs<DoorState>(); }
    // QML sees this as item.open; isOpen is the name on the C++ side only.
    bool isOpen() const { return state().isOpen(); }
};

// Being a LinkedObject, a dimmer can be handed to the shared sensor page as it is.
class DimmerObject : public LinkedObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(DimmerState state READ state NOTIFY updated)
    Q_PROPERTY(int br READ br NOTIFY updated)
    // The tile's picture for the level (DimmerState::picture).
    Q_PROPERTY(QString levelPicture READ levelPicture NOTIFY updated)
public:
    using LinkedObject::LinkedObject;
    DimmerState state() const { return stateAs<DimmerState>(); }
    int br() const { return state().br; }
    QString levelPicture() const { return state().picture(); }
    // The temporary state lives until the whole expression is done, and of() copies what it needs
    // out of it, so the result refers to nothing that has gone.
    SensorLinkValue link() const override { return SensorLinkValue::of(state().sen); }
};

// Has st as a property of its own so that a view can bind to the one value instead of the whole
// state.
class AtsObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(ATSState state READ state NOTIFY updated)
    Q_PROPERTY(int st READ st NOTIFY updated)
public:
    using ItemObject::ItemObject;
    ATSState state() const { return stateAs<ATSState>(); }
    int st() const { return state().st; }
};

// Gauge position, scale labels, colour role and label are all computed by the state struct, so
// views only draw them, and a change to the rules belongs in MultiMeterState.
class MultiMeterObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(MultiMeterState state READ state NOTIFY updated)
    Q_PROPERTY(double gaugeFraction READ gaugeFraction NOTIFY updated)
    Q_PROPERTY(QStringList scaleLabels READ scaleLabels NOTIFY updated)
    Q_PROPERTY(QString colourRole READ colourRole NOTIFY updated)
    Q_PROPERTY(QString label READ label NOTIFY updated)
public:
    using ItemObject::ItemObject;
    // Each of the four getters below calls this once, so a view that binds all of them fetches the
    // state four times per update.
    MultiMeterState state() const { return stateAs<MultiMeterState>(); }
    double gaugeFraction() const { return state().gaugeFraction(); }
    QStringList scaleLabels() const { return state().scaleLabels(); }
    QString colourRole() const { return state().colourRole(); }
    QString label() const { return state().label(); }
};

// Combines schedules with a sensor link: the schedule properties are its own, the link comes
// through the base class.
class SwlObject : public LinkedObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(SwlState state READ state NOTIFY updated)
    Q_PROPERTY(QStringList scheduleNames READ scheduleNames NOTIFY updated)
    // The schedule last reported in full (SwlState::current); undefined when
    // there is none.
    Q_PROPERTY(QVariant currentSchedule READ currentSchedule NOTIFY updated)
public:
    using LinkedObject::LinkedObject;
    SwlState state() const { return stateAs<SwlState>(); }
    QStringList scheduleNames() const { return state().scheduleNames(); }
    // A variant, because there may be no schedule at all: an invalid QVariant arrives in QML as
    // undefined, which a view has to test before it reads a field.
    QVariant currentSchedule() const { return state().currentSchedule(); }
    SensorLinkValue link() const override { return SensorLinkValue::of(state().sen); }
};

// Mixes stored and computed values: st and multiColor are members of the state, while colour text,
// colour count, shown slots and change time come from its functions.
class RgbObject : public LinkedObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(RgbState state READ state NOTIFY updated)
    Q_PROPERTY(int st READ st NOTIFY updated)
    Q_PROPERTY(bool multiColor READ multiColor NOTIFY updated)
    Q_PROPERTY(QString colorText READ colorText NOTIFY updated)
    Q_PROPERTY(int numberOfColors READ numberOfColors NOTIFY updated)
    Q_PROPERTY(int shownSlots READ shownSlots NOTIFY updated)
    Q_PROPERTY(int changeTimeMs READ changeTimeMs NOTIFY updated)
    // The 12 stored colours, "#AARRGGBB".
    Q_PROPERTY(QStringList slotTexts READ slotTexts NOTIFY updated)
public:
    using LinkedObject::LinkedObject;
    RgbState state() const { return stateAs<RgbState>(); }
    int st() const { return state().st; }
    bool multiColor() const { return state().multiColor; }
    QString colorText() const { return state().colorText(); }
    int numberOfColors() const { return state().numberOfColors(); }
    int shownSlots() const { return state().shownSlots(); }
    int changeTimeMs() const { return state().changeTimeMs(); }
    // The one getter in this header that has to convert its result, from variants to strings,
    // which is why its body is in the .cpp file.
    QStringList slotTexts() const;
    SensorLinkValue link() const override { return SensorLinkValue::of(state().sen); }
};

// The offset is exposed on its own, so a view can bind to it without holding the state.
class LuxMeterObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(LuxMeterState state READ state NOTIFY updated)
    Q_PROPERTY(int offset READ offset NOTIFY updated)
public:
    using ItemObject::ItemObject;
    LuxMeterState state() const { return stateAs<LuxMeterState>(); }
    int offset() const { return state().offset; }
};

// Shares the settings page with the stair light through led, and adds st and colorText directly.
class PixelObject : public LedStripObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(PixelState state READ state NOTIFY updated)
    Q_PROPERTY(int st READ st NOTIFY updated)
    Q_PROPERTY(QString colorText READ colorText NOTIFY updated)
public:
    using LedStripObject::LedStripObject;
    PixelState state() const { return stateAs<PixelState>(); }
    int st() const { return state().st; }
    QString colorText() const { return state().colorText(); }
    // PixelState has to offer all the names LedSettingsValue::of reads; one that is missing shows
    // up as a compile error here.
    LedSettingsValue led() const override { return LedSettingsValue::of(state()); }
};

// Only the whole state is offered, so a view keeps it in one typed property and reads the fields
// from there.
class THControlObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(THControlState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    THControlState state() const { return stateAs<THControlState>(); }
};

// Like the dimmer with a level and a picture, and in addition st and temp.
class ZelLightObject : public LinkedObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(ZelLightState state READ state NOTIFY updated)
    Q_PROPERTY(int st READ st NOTIFY updated)
    Q_PROPERTY(int br READ br NOTIFY updated)
    Q_PROPERTY(int temp READ temp NOTIFY updated)
    // The tile's picture for the level (ZelLightState::picture).
    Q_PROPERTY(QString levelPicture READ levelPicture NOTIFY updated)
public:
    using LinkedObject::LinkedObject;
    ZelLightState state() const { return stateAs<ZelLightState>(); }
    int st() const { return state().st; }
    int br() const { return state().br; }
    int temp() const { return state().temp; }
    QString levelPicture() const { return state().picture(); }
    // Which link fields get filled is decided by the type of sen alone; nothing has to be listed
    // here.
    SensorLinkValue link() const override { return SensorLinkValue::of(state().sen); }
};

class WacObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(WacState state READ state NOTIFY updated)
    // The tile's fields, each read on its own: a page makes many tiles.
    Q_PROPERTY(int st READ st NOTIFY updated)
    Q_PROPERTY(int pump READ pump NOTIFY updated)
    Q_PROPERTY(int turnPeriod READ turnPeriod NOTIFY updated)
public:
    using ItemObject::ItemObject;
    WacState state() const { return stateAs<WacState>(); }
    int st() const { return state().st; }
    int pump() const { return state().pump; }
    // Computed by the state, whereas st and pump are read as stored.
    int turnPeriod() const { return state().turnPeriod(); }
};

// The state calls the off picture just picture; the property names say which of the two is meant.
class OutletObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(OutletState state READ state NOTIFY updated)
    // The pictures the building's settings give the socket, off and on.
    Q_PROPERTY(QString offPicture READ offPicture NOTIFY updated)
    Q_PROPERTY(QString onPicture READ onPicture NOTIFY updated)
public:
    using ItemObject::ItemObject;
    OutletState state() const { return stateAs<OutletState>(); }
    QString offPicture() const { return state().picture; }
    QString onPicture() const { return state().pictureOn; }
};

// No shortcuts here either: distance and other fields are read through state.
class RangeMeterObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(RangeMeterState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    RangeMeterState state() const { return stateAs<RangeMeterState>(); }
};

// The only class in this header that also changes behaviour: besides its properties it overrides
// the tap.
class MusicPlayerObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(MusicPlayerState state READ state NOTIFY updated)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY updated)
    Q_PROPERTY(QString songName READ songName NOTIFY updated)
public:
    using ItemObject::ItemObject;
    MusicPlayerState state() const { return stateAs<MusicPlayerState>(); }
    // Separate from songName so that a binding to one of the two does not have to go through the
    // whole state in QML.
    bool isPlaying() const { return state().isPlaying; }
    QString songName() const { return state().songName; }
    // Outside scene recording the zone's music page opens (pushed over the
    // building page); while a scene is recorded, the zone's step of it.
    void click(QQuickItem *context = nullptr) override;
};

// Has its own class although it adds just the typed state: that is what lets QML tools check
// item.state against AudioPowerState.
class AudioPowerObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(AudioPowerState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    AudioPowerState state() const { return stateAs<AudioPowerState>(); }
};

// A fan joins the lights under LinkedObject because its state has a sen member too.
class FanObject : public LinkedObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(FanState state READ state NOTIFY updated)
    Q_PROPERTY(int st READ st NOTIFY updated)
public:
    using LinkedObject::LinkedObject;
    FanState state() const { return stateAs<FanState>(); }
    int st() const { return state().st; }
    SensorLinkValue link() const override { return SensorLinkValue::of(state().sen); }
};

// Shares only the LED settings with PixelObject; st and colorText are not offered here, so a view
// typed as LedStripObject must not rely on them.
class StairObject : public LedStripObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(StairState state READ state NOTIFY updated)
public:
    using LedStripObject::LedStripObject;
    StairState state() const { return stateAs<StairState>(); }
    // Replaces the defaults of the base with the reported values, as PixelObject does for its own
    // state.
    LedSettingsValue led() const override { return LedSettingsValue::of(state()); }
};

// Chosen when an item's state value holds a GsmState; the class adds nothing to ItemObject but the
// typed access.
class GsmObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(GsmState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    GsmState state() const { return stateAs<GsmState>(); }
};

// The choice list of thermostats goes by the item's kind, this class by the type of its state; the
// two are decided independently.
class ThermostatObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(ThermostatState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    ThermostatState state() const { return stateAs<ThermostatState>(); }
};

class PowerObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(PowerState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    PowerState state() const { return stateAs<PowerState>(); }
};

// Position and movement, as far as the state reports them, are read through the typed state and
// not copied into properties.
class CurtainObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(CurtainState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    CurtainState state() const { return stateAs<CurtainState>(); }
};

// Offers open just as DoorObject does, but the two share no base beyond ItemObject, so a view
// typed for one does not accept the other.
class DoorLockObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(DoorLockState state READ state NOTIFY updated)
    Q_PROPERTY(bool open READ isOpen NOTIFY updated)
public:
    using ItemObject::ItemObject;
    DoorLockState state() const { return stateAs<DoorLockState>(); }
    bool isOpen() const { return state().isOpen(); }
};

// Not related to FanObject: it derives from ItemObject directly and therefore has no link for the
// sensor page.
class FanCoilObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(FanCoilState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    FanCoilState state() const { return stateAs<FanCoilState>(); }
};

// Follows the same pattern as the other state-only classes, and is a short model to copy for a new
// kind that needs no shortcuts.
class TouchKeyToggleObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")
    Q_PROPERTY(TouchKeyToggleState state READ state NOTIFY updated)
public:
    using ItemObject::ItemObject;
    TouchKeyToggleState state() const { return stateAs<TouchKeyToggleState>(); }
};
