/*
 * Builds the packets that drive an item's outputs, its light programs and its key and sensor
 * bindings. Each constructor hands the item id and command code to TelegramCommand and stores the
 * values in const members, so a telegram is fixed once made. toJson() then builds a fresh object,
 * from head() or, for the two telegrams that name a program, from programPacket(), and adds the
 * values under their packet keys. Several kinds share the code UPDATE_OUTPUT and differ in their
 * keys, so a key name matters as much as the code. Values go out as given; keeping them in range
 * is up to the caller.
 */
#include "models/communications/commands/telegrams/item_telegrams.h"

#include <utility>

using T = TelegramCommandTypes;

FULL_STATE_REQUEST::FULL_STATE_REQUEST(int itemId) : TelegramCommand(itemId, T::FULL_STATE_REQUEST) {}

Json FULL_STATE_REQUEST::toJson() const { return head(); }

DC_UPDATE_OUTPUT::DC_UPDATE_OUTPUT(int itemId, int st_, int br_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), st(st_), br(br_)
{
}

Json DC_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    j["br"] = br;
    return j;
}

SWC_UPDATE_OUTPUT::SWC_UPDATE_OUTPUT(int itemId, int st_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), st(st_)
{
}

Json SWC_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    return j;
}

DOOR_UPDATE_OUTPUT::DOOR_UPDATE_OUTPUT(int itemId, int state_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), state(state_)
{
}

Json DOOR_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["state"] = state;
    return j;
}

ZELLIGHT_UPDATE_OUTPUT::ZELLIGHT_UPDATE_OUTPUT(int itemId, int st_, int br_, int temp_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), st(st_), br(br_), temp(temp_)
{
}

Json ZELLIGHT_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    j["br"] = br;
    j["temp"] = temp;
    return j;
}

RGB_UPDATE_OUTPUT::RGB_UPDATE_OUTPUT(int itemId, quint32 color_, int mode_, int st_, int swt_,
                                     int cn_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), color(color_), mode(mode_), st(st_), swt(swt_),
      cn(cn_)
{
}

Json RGB_UPDATE_OUTPUT::toJson() const
{
    // The single ARGB value is split so that each channel travels as its own number: 0xFF336699
    // goes out as a 255, r 51, g 102, b 153.
    Json j = head();
    j["a"] = argb::alpha(color);
    j["r"] = argb::red(color);
    j["g"] = argb::green(color);
    j["b"] = argb::blue(color);
    j["mode"] = mode;
    j["st"] = st;
    j["swt"] = swt;
    j["cn"] = cn;
    return j;
}

RGB_UPDATE_COLOR::RGB_UPDATE_COLOR(int itemId, int index_, quint32 color_, int cn_)
    : TelegramCommand(itemId, T::RGB_UPDATE_COLOR), index(index_), color(color_), cn(cn_)
{
}

Json RGB_UPDATE_COLOR::toJson() const
{
    // Alpha is left out of a slot's packet, so two colours that differ just in alpha produce the
    // same telegram.
    Json j = head();
    j["index"] = index;
    j["r"] = argb::red(color);
    j["g"] = argb::green(color);
    j["b"] = argb::blue(color);
    j["cn"] = cn;
    return j;
}

PIXEL_UPDATE_OUTPUT::PIXEL_UPDATE_OUTPUT(int itemId, int st_, int br_, quint32 color_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), st(st_), br(br_), color(color_)
{
}

Json PIXEL_UPDATE_OUTPUT::toJson() const
{
    // Brightness has its own key here and the colour's alpha is not sent, so dimming has to come
    // through br.
    Json j = head();
    j["st"] = st;
    j["br"] = br;
    j["r"] = argb::red(color);
    j["g"] = argb::green(color);
    j["b"] = argb::blue(color);
    return j;
}

// The whole Config is copied, so later changes to the caller's struct do not reach a telegram
// already made.
PIXEL_CONFIG_OUTPUT::PIXEL_CONFIG_OUTPUT(int itemId, const Config &config_)
    : TelegramCommand(itemId, T::UPDATE_OPTIONS), config(config_)
{
}

Json PIXEL_CONFIG_OUTPUT::toJson() const
{
    Json j = head();
    j["sensorState"] = config.sensorState;
    j["stepDelay"] = config.stepDelay;
    j["timeout"] = config.timeout;
    j["deactiveTime"] = config.deactiveTime;
    j["on_br"] = config.onBr;
    j["off_br"] = config.offBr;
    // These two colours stay whole 32-bit numbers with alpha included, unlike the item's current
    // colour below, which is split into r, g and b without alpha.
    j["on_color"] = config.onColor;
    j["off_color"] = config.offColor;
    // Program ids are converted to UTF-8 std::string, since Json does not take a QString; an empty
    // id still goes out as "" and its key stays in the packet.
    j["defaultProgram"] = config.defaultProgram.toStdString();
    j["startProgram"] = config.startProgram.toStdString();
    j["endProgram"] = config.endProgram.toStdString();
    j["programMode"] = config.programMode;
    j["effect"] = config.effect;
    j["st"] = config.st;
    j["r"] = argb::red(config.color);
    j["g"] = argb::green(config.color);
    j["b"] = argb::blue(config.color);
    j["br"] = config.br;
    return j;
}

GET_PIXEL_PROGRAMS::GET_PIXEL_PROGRAMS(int itemId) : TelegramCommand(itemId, T::GET_PIXEL_PROGRAMS) {}

Json GET_PIXEL_PROGRAMS::toJson() const { return head(); }

namespace {
// The program telegrams name the program before the code.
Json programPacket(int id, const QString &pId, int com)
{
    // Starts from an empty object because head() would already have placed the code ahead of pId.
    Json j = Json::object();
    j["id"] = id;
    j["pId"] = pId.toStdString();
    j["com"] = com;
    return j;
}
} // namespace

PLAY_PIXEL_PROGRAMS::PLAY_PIXEL_PROGRAMS(int itemId, const QString &pId_)
    : TelegramCommand(itemId, T::PLAY_PIXEL_PROGRAMS), pId(pId_)
{
}

Json PLAY_PIXEL_PROGRAMS::toJson() const { return programPacket(id(), pId, com()); }

DELETE_PIXEL_PROGRAM::DELETE_PIXEL_PROGRAM(int itemId, const QString &pId_)
    : TelegramCommand(itemId, T::DELETE_PIXEL_PROGRAM), pId(pId_)
{
}

Json DELETE_PIXEL_PROGRAM::toJson() const { return programPacket(id(), pId, com()); }

OUTLET_UPDATE_OUTPUT::Change OUTLET_UPDATE_OUTPUT::changeFor(bool delayGiven, bool protectedGiven)
{
    // The order of the tests is the priority: with both flags set the result is Delay (10), with
    // only protectedGiven it is Protection (3), and with neither it is State (2). The packet
    // carries all three values in each case, so the choice affects the code alone.
    if (delayGiven)
        return Change::Delay;
    if (protectedGiven)
        return Change::Protection;
    return Change::State;
}

// The enumerators' numbers are the command codes themselves, so the cast is the whole mapping;
// renumbering Change would alter what is sent.
OUTLET_UPDATE_OUTPUT::OUTLET_UPDATE_OUTPUT(int itemId, Change change, int st_, int delay_,
                                           int protectedFlag_)
    : TelegramCommand(itemId, static_cast<int>(change)), st(st_), delay(delay_),
      protectedFlag(protectedFlag_)
{
}

Json OUTLET_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    j["delay"] = delay;
    j["protected"] = protectedFlag;
    return j;
}

WAC_UPDATE_OUTPUT::WAC_UPDATE_OUTPUT(int itemId, int st_, int speed_, int pump_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), st(st_), speed(speed_), pump(pump_)
{
}

Json WAC_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    j["speed"] = speed;
    j["pump"] = pump;
    return j;
}

WAC_UPDATE_OUTPUT_WITH_TIMER::WAC_UPDATE_OUTPUT_WITH_TIMER(int itemId, int status_,
                                                           int nextStatus_, int timer_)
    : TelegramCommand(itemId, T::WAC_UPDATE_OUTPUT_WITH_TIMER), status(status_),
      nextStatus(nextStatus_), timer(timer_)
{
}

WAC_UPDATE_OUTPUT_WITH_TIMER WAC_UPDATE_OUTPUT_WITH_TIMER::coolerAutoStart(int itemId,
                                                                           bool highSpeed)
{
    // The arguments are status, nextStatus and timer in that order. All are plain ints, so a
    // swapped pair would still compile and send the wrong sequence.
    return WAC_UPDATE_OUTPUT_WITH_TIMER(itemId, 4, highSpeed ? 6 : 5, 60000);
}

WAC_UPDATE_OUTPUT_WITH_TIMER WAC_UPDATE_OUTPUT_WITH_TIMER::doorLockOpen(int itemId)
{
    // Uses the same timed telegram as the cooler, with the return to 0 carried in the packet, so
    // the caller needs no second telegram to end the pulse.
    return WAC_UPDATE_OUTPUT_WITH_TIMER(itemId, 1, 0, 500);
}

Json WAC_UPDATE_OUTPUT_WITH_TIMER::toJson() const
{
    Json j = head();
    j["status"] = status;
    j["nextStatus"] = nextStatus;
    j["timer"] = timer;
    return j;
}

// The flag picks just the command code. All six settings are sent either way, so the caller must
// supply the current values even for a pure power switch.
AIR_CONDITIONER_UPDATE_OUTPUT::AIR_CONDITIONER_UPDATE_OUTPUT(int itemId, bool switchesPower,
                                                             int st_, int mode_, int speed_,
                                                             int minTemp_, int maxTemp_,
                                                             int autoMode_)
    : TelegramCommand(itemId, switchesPower ? 2 : 1), st(st_), mode(mode_), speed(speed_),
      minTemp(minTemp_), maxTemp(maxTemp_), autoMode(autoMode_)
{
}

Json AIR_CONDITIONER_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    j["mode"] = mode;
    j["speed"] = speed;
    j["minTemp"] = minTemp;
    j["maxTemp"] = maxTemp;
    j["auto"] = autoMode;
    return j;
}

// The limits are kept as double so that a whole value such as 25 is stored in the packet as a real
// number and not as an integer.
THC_UPDATE_OUTPUT::THC_UPDATE_OUTPUT(int itemId, int st_, int isEnable_, double minValue_,
                                     double maxValue_, double tolerance_)
    : TelegramCommand(itemId, 1), st(st_), isEnable(isEnable_), minValue(minValue_),
      maxValue(maxValue_), tolerance(tolerance_)
{
}

Json THC_UPDATE_OUTPUT::toJson() const
{
    Json j = head();
    j["st"] = st;
    j["isEnable"] = isEnable;
    j["minValue"] = minValue;
    j["maxValue"] = maxValue;
    j["tolerance"] = tolerance;
    return j;
}

SET_KEY::SET_KEY(int itemId, int keyId_) : TelegramCommand(itemId, T::SET_KEY), keyId(keyId_) {}

Json SET_KEY::toJson() const
{
    Json j = head();
    j["keyId"] = keyId;
    return j;
}

// The type test runs before the move, so sen_ is still intact when it is inspected. Anything that
// is not an object, such as an array or a string, is replaced as well, not just null.
SET_SENSOR::SET_SENSOR(int itemId, Json sen_)
    // A packet never carries null: a missing record goes out as an empty one.
    : TelegramCommand(itemId, T::SET_SENSOR), sen(sen_.is_object() ? std::move(sen_) : Json::object())
{
}

Json SET_SENSOR::toJson() const
{
    // The record stays nested under "sen", so its own "id" cannot overwrite the item id in the
    // packet.
    Json j = head();
    j["sen"] = sen;
    return j;
}
