#include "models/knx_device_controller.h"
