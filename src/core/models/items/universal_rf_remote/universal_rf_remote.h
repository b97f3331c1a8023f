/*
 * Gives radio transmitters their own type, with all behaviour inherited from UniversalRemote.
 */
#pragma once
// A radio transmitter output.

#include "models/items/universal_remote/universal_remote.h"

class UniversalRFRemote : public UniversalRemote
{
public:
    explicit UniversalRFRemote(const Item *plain) : UniversalRemote(plain) {}
};
