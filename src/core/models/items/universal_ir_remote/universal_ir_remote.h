/*
 * Gives the transmitter its own type; all behaviour comes from UniversalRemote.
 */
#pragma once
// An infrared transmitter output.

#include "models/items/universal_remote/universal_remote.h"

class UniversalIRRemote : public UniversalRemote
{
public:
    explicit UniversalIRRemote(const Item *plain) : UniversalRemote(plain) {}
};
