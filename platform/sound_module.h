// The sounds' own library, libweiqi_sound.so beside the executable: the window loads it when it
// plays its first sound, so a start-up pays nothing for the audio stack (Qt Multimedia and the
// sound servers' and codecs' libraries, megabytes of memory) that most games never use.
#pragma once

class QObject;
class QString;

// Plays the sound file `path`; one effect, owned by `owner`, for all cues, so a new one stops
// the sound still playing.
using PlaySoundFunction = void (*)(QObject* owner, const QString& path);
inline constexpr const char* kSoundModule = "weiqi_sound";
inline constexpr const char* kPlaySoundSymbol = "weiqi_play_sound";
