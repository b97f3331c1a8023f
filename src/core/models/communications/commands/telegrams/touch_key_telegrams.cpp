/*
 * Builds the touch-key panel's packets: one map with its colours and brightnesses, and two scene
 * maps that share a helper and differ only in "com".
 */
#include "models/communications/commands/telegrams/touch_key_telegrams.h"

using T = TelegramCommandTypes;

// The colours come in the order logo, off, on, the reverse of the packet. All three are quint32,
// so swapped arguments still compile.
TOUCH_KEY_UPDATE_OPTIONS::TOUCH_KEY_UPDATE_OPTIONS(int itemId, SendOptionsType config_, bool all_,
                                                   int keyBrightness_, int logoBrightness_,
                                                   quint32 logoColor_, quint32 offColor_,
                                                   quint32 onColor_)
    : TelegramCommand(itemId, T::TOUCH_KEY_UPDATE_OPTIONS), config(config_), all(all_),
      keyBrightness(keyBrightness_), logoBrightness(logoBrightness_), logoColor(logoColor_),
      offColor(offColor_), onColor(onColor_)
{
}

// Every setting is sent whatever config says, so the caller must fill in the unchanged ones too.
// config goes out as its position, All as 0 and LogoBrightness as 5.
Json TOUCH_KEY_UPDATE_OPTIONS::toJson() const
{
    Json j = head();
    j["config"] = static_cast<int>(config);
    j["onColor"] = argb::rgbJson(onColor);
    j["offColor"] = argb::rgbJson(offColor);
    j["logoColor"] = argb::rgbJson(logoColor);
    j["keyBrightness"] = keyBrightness;
    j["logoBrightness"] = logoBrightness;
    j["all"] = all;
    return j;
}

namespace {
// Takes the head by value and extends that copy.
Json scenePacket(Json j, int key, int scene)
{
    j["key"] = key;
    j["scene"] = scene;
    return j;
}
} // namespace

TOUCH_KEY_UPDATE_SCENE::TOUCH_KEY_UPDATE_SCENE(int itemId, int key_, int scene_)
    : TelegramCommand(itemId, T::TOUCH_KEY_UPDATE_SCENE), key(key_), scene(scene_)
{
}

Json TOUCH_KEY_UPDATE_SCENE::toJson() const { return scenePacket(head(), key, scene); }

TOUCH_KEY_UPDATE_LONG_SCENE::TOUCH_KEY_UPDATE_LONG_SCENE(int itemId, int key_, int scene_)
    : TelegramCommand(itemId, T::TOUCH_KEY_UPDATE_LONG_SCENE), key(key_), scene(scene_)
{
}

Json TOUCH_KEY_UPDATE_LONG_SCENE::toJson() const { return scenePacket(head(), key, scene); }
