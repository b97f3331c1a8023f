/*
 * Exposes a switched light to QML by casting the wrapped item to Swl on each call. When the cast
 * fails, the getters give 0 or false and the actions do nothing.
 */
#include "swl_object.h"

#include "models/items/swl/swl.h"

// The returned pointer shares ownership, so the light stays alive until the calling method is done
// with it.
std::shared_ptr<Swl> SwlObject::light() const { return std::dynamic_pointer_cast<Swl>(item()); }

int SwlObject::st() const
{
    const auto l = light();
    return l ? l->st() : 0;
}

int SwlObject::keyId() const
{
    const auto l = light();
    return l ? l->keyId : 0;
}

bool SwlObject::byKey() const
{
    const auto l = light();
    return l && l->byKey;
}

bool SwlObject::hasSchedule() const
{
    const auto l = light();
    return l && l->hasSchedule;
}

int SwlObject::sensorId() const
{
    const auto l = light();
    return l ? l->sen.id : 0;
}

int SwlObject::sensorStatus() const
{
    const auto l = light();
    return l ? l->sen.st : 0;
}

int SwlObject::sensorTimeout() const
{
    const auto l = light();
    return l ? l->sen.timeout : 0;
}

void SwlObject::toggle()
{
    if (const auto l = light())
        l->sendOnOffCommand();
}

void SwlObject::sendOnOff(bool on)
{
    if (const auto l = light())
        l->sendOnOff(on);
}
