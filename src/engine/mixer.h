#pragma once
// Which sound plays on which of the device's channels. Both backends only carry out what this
// decides (engine/backend.h: channels 0 .. kMusicChannels-1 for music, the rest for effects),
// so a headless run gives every sound the channel the window would.
//
// - An effect takes a free effect channel; when all are busy, the oldest effect gives way.
//   Effects never take a music channel, and music never gives way to an effect.
// - Music takes a free music channel; when all are busy, the looping music the game paused
//   longest ago gives way (its source starts it again from the top when the game resumes it).
//   A music that sounds, or one paused only by the hold, keeps its channel.
// - While the audio is held (an advert), every music channel is paused on the device and no
//   effect starts; a music started meanwhile starts paused.
// - A clip that does not loop frees its channel when its length has passed (paused time not
//   counted), on the engine's real clock.
// A voice is one start of a clip: a never-reused id, 0 for "not started".
#include <cstdint>
#include <string>

namespace eng::mixer {

enum class Kind { Music, Effect };

// Starts the clip (a resolved file path) and returns its voice; 0 when no channel could be had
// (logged) or, for an effect, while the audio is held.
uint64_t Start(Kind kind, const std::string& path, float volume, bool loop);
void Stop(uint64_t voice);
void Pause(uint64_t voice, bool paused);  // the game's pause
void SetVolume(uint64_t voice, float volume);
// The voice still has its channel: started, not stopped, not ended, not given way.
bool Alive(uint64_t voice);
// Alive, and heard: neither paused by the game nor by the hold.
bool Audible(uint64_t voice);
// Real time the voice's clip ends (infinity for a loop or while paused).
double EndsAt(uint64_t voice);

void SetHeld(bool held);
// The application is in the background (a hidden or minimised window, a phone's home screen):
// the audio is held as under an advert, and comes back when both have ended.
void SetAway(bool away);
bool Held();

// The voice on each channel (0 when free), for tests.
uint64_t VoiceOn(int channel);
int ChannelOf(uint64_t voice);  // -1 when not alive

void Reset();  // forgets every voice (a fresh engine start)

}  // namespace eng::mixer
