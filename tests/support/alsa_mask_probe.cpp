// An ALSA plugin for the tests: a hook that, as the device opens, starts a thread as a sound
// server's plugin does and writes down which of the signals that trijet waits for that thread
// has blocked ('1') or not ('0'), in the order INT TERM HUP QUIT WINCH, to the file named by
// $TRIJET_ALSA_PROBE_OUT. A device that uses it:
//   pcm.!default { type hooks; slave.pcm { type null }; hooks.0 { type "mask_probe" } }
//   pcm_hook_type.mask_probe { install "trijet_mask_probe"; lib "PATH-OF-THIS-LIBRARY" }
#include <alsa/asoundlib.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

void* writeMask(void*) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    const char* path = std::getenv("TRIJET_ALSA_PROBE_OUT");
    if (path == nullptr) return nullptr;
    if (std::FILE* out = std::fopen(path, "w")) {
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) {
            std::fputc(sigismember(&mask, s) == 1 ? '1' : '0', out);
        }
        std::fclose(out);
    }
    return nullptr;
}

}  // namespace

extern "C" {

int trijet_mask_probe(snd_pcm_t*, snd_config_t*) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, writeMask, nullptr) != 0) return -1;
    pthread_join(thread, nullptr);
    return 0;
}
SND_DLSYM_BUILD_VERSION(trijet_mask_probe, SND_PCM_DLSYM_VERSION);

}  // extern "C"
