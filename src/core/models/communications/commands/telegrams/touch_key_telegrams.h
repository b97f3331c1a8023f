#pragma once
// Telegrams of the touch-key panel: its colours and brightnesses and the
// scenes its keys run.

#include "models/communications/commands/telegrams/telegram_command.h"

// Which setting of a touch-key panel an options telegram is about; the
// position goes out as "config".
enum class SendOptionsType { All, OnColor, OffColor, LogoColor, KeyBrightness, LogoBrightness };

// {"id", "com" 1, "config", "onColor", "offColor", "logoColor" (each
//  {"r", "g", "b"}), "keyBrightness", "logoBrightness", "all"}
class TOUCH_KEY_UPDATE_OPTIONS : public TelegramCommand
{
public:
    TOUCH_KEY_UPDATE_OPTIONS(int itemId, SendOptionsType config, bool all, int keyBrightness,
                             int logoBrightness, quint32 logoColor, quint32 offColor,
                             quint32 onColor);
    Json toJson() const override;
    const SendOptionsType config;
    const bool all;
    const int keyBrightness;
    const int logoBrightness;
    const quint32 logoColor;
    const quint32 offColor;
    const quint32 onColor;
};

// The scene a key runs on a short press. {"id", "com" 2, "key", "scene"}
class TOUCH_KEY_UPDATE_SCENE : public TelegramCommand
{
public:
    TOUCH_KEY_UPDATE_SCENE(int itemId, int key, int scene);
    Json toJson() const override;
    const int key;
    const int scene;
};

// The scene a key runs on a long press. {"id", "com" 4, "key", "scene"}
class TOUCH_KEY_UPDATE_LONG_SCENE : public TelegramCommand
{
public:
    TOUCH_KEY_UPDATE_LONG_SCENE(int itemId, int key, int scene);
    Json toJson() const override;
    const int key;
    const int scene;
};
