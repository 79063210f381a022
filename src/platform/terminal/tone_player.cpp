#include "platform/terminal/tone_player.h"

#include "platform/terminal/tone_samples.h"

#if defined(TRIJET_HAVE_ALSA)
#include <alsa/asoundlib.h>

#include <cerrno>
#endif

namespace trijet {

#if defined(TRIJET_HAVE_ALSA)
namespace {

// ALSA reports on standard error, which is the terminal trijet draws on: not a word of it.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Room for two beeps: the next one goes in whole while the last one ends.
constexpr unsigned kLatencyMicroseconds = 500000;

}  // namespace

bool TonePlayer::open(const char* device) {
    close();
    snd_lib_error_set_handler(ignoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kToneSampleRate, 1,
                           kLatencyMicroseconds) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    pcm_ = pcm;
    samples_ = squareWaveTone(kToneSampleRate);
    return true;
}

void TonePlayer::close() {
    if (pcm_ == nullptr) return;
    snd_pcm_close(static_cast<snd_pcm_t*>(pcm_));
    pcm_ = nullptr;
}

void TonePlayer::play() {
    auto* pcm = static_cast<snd_pcm_t*>(pcm_);
    if (pcm == nullptr) return;
    const int16_t* at = samples_.data();
    auto left = static_cast<snd_pcm_uframes_t>(samples_.size());
    // After a beep the device has run dry (an underrun); recovering prepares it again.
    for (int recoveries = 0; left > 0;) {
        const snd_pcm_sframes_t n = snd_pcm_writei(pcm, at, left);
        if (n >= 0) {
            at += n;
            left -= static_cast<snd_pcm_uframes_t>(n);
            continue;
        }
        // A device still full of sound cuts this beep short rather than hold the program.
        if (n == -EAGAIN || ++recoveries > 2 || snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0) break;
    }
    // Left to itself the device would wait for a full buffer before it starts.
    if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
}

#else

bool TonePlayer::open(const char*) { return false; }
void TonePlayer::close() {}
void TonePlayer::play() {}

#endif

TonePlayer::~TonePlayer() { close(); }

}  // namespace trijet
