#include "platform/midi_out.h"

#include "platform/audio_device.h"
#include "platform/backend_slot.h"
#include "platform/midi_decode.h"
#include "platform/midi_out_backend.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdlib>
#include <mutex>

struct MidiOut {
    const MidiOutBackend* backend = nullptr;
    void* player = nullptr;
};

namespace {

struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int source = 0;
    bool offline = false;
    // The synth locks itself; this only keeps running status whole across senders.
    std::mutex statusMutex;
    uint8_t runningStatus = 0;
};

const char* const kSystemSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    nullptr,
};

const char* const* g_soundFonts = kSystemSoundFonts;

constexpr int kRenderChunkFrames = 256;

// The game keeps no log, and a missing SoundFont is an ordinary way for music to stay off.
void QuietenFluidSynth() {
    static bool done = false;
    if (!done) {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        done = true;
    }
}

// FluidSynth reads a SoundFont's samples on an OpenMP team of one thread per core. For the
// few megabytes of a General MIDI font one thread does it sooner (measured: the first frame
// comes about 20 ms earlier), and the team's other threads would otherwise spin after the
// load and then stay behind asleep for the rest of the game. A user's OMP_NUM_THREADS
// still wins, and a FluidSynth built without OpenMP has nothing to look up.
void LoadSoundFontsOnOneThread() {
    if (std::getenv("OMP_NUM_THREADS") != nullptr) {
        return;
    }
    using SetThreadCount = void (*)(int);
    auto setThreadCount =
        reinterpret_cast<SetThreadCount>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (setThreadCount != nullptr) {
        setThreadCount(1);
    }
}

void Destroy(Synth* out) {
    if (out->synth != nullptr) {
        delete_fluid_synth(out->synth);
    }
    if (out->settings != nullptr) {
        delete_fluid_settings(out->settings);
    }
    delete out;
}

uint32_t CreateSynth(Synth& out, int sampleRate) {
    QuietenFluidSynth();
    out.settings = new_fluid_settings();
    if (out.settings == nullptr) {
        return kMidiOutErrorSynth;
    }
    fluid_settings_setnum(out.settings, "synth.sample-rate", sampleRate);
    // Messages arrive on the timer thread while the audio thread renders.
    fluid_settings_setint(out.settings, "synth.threadsafe-api", 1);
    out.synth = new_fluid_synth(out.settings);
    if (out.synth == nullptr) {
        return kMidiOutErrorSynth;
    }
    LoadSoundFontsOnOneThread();
    for (const char* const* path = g_soundFonts; *path != nullptr; ++path) {
        if (fluid_is_soundfont(*path) && fluid_synth_sfload(out.synth, *path, 1) != FLUID_FAILED) {
            return kMidiOutNoError;
        }
    }
    return kMidiOutErrorNoSoundFont;
}

void MixSynth(void* user, float* mixed, int frames) {
    auto* out = static_cast<Synth*>(user);
    float buffer[kRenderChunkFrames * 2];
    for (int done = 0; done < frames; done += kRenderChunkFrames) {
        int chunk = frames - done < kRenderChunkFrames ? frames - done : kRenderChunkFrames;
        fluid_synth_write_float(out->synth, chunk, buffer, 0, 2, buffer, 1, 2);
        float* into = mixed + done * kAudioDeviceChannels;
        for (int i = 0; i < chunk * 2; ++i) {
            into[i] += buffer[i];
        }
    }
}

void Apply(fluid_synth_t* synth, const MidiCommand& command) {
    int channel = command.channel;
    switch (command.kind) {
    case MidiKind::NoteOff:
        fluid_synth_noteoff(synth, channel, command.first);
        break;
    case MidiKind::NoteOn:
        fluid_synth_noteon(synth, channel, command.first, command.second);
        break;
    case MidiKind::KeyPressure:
        fluid_synth_key_pressure(synth, channel, command.first, command.second);
        break;
    case MidiKind::ControlChange:
        // The synth itself knows All Sound Off (120), Reset (121) and All Notes Off (123).
        fluid_synth_cc(synth, channel, command.first, command.second);
        break;
    case MidiKind::ProgramChange:
        fluid_synth_program_change(synth, channel, command.first);
        break;
    case MidiKind::ChannelPressure:
        fluid_synth_channel_pressure(synth, channel, command.first);
        break;
    case MidiKind::PitchBend:
        fluid_synth_pitch_bend(synth, channel, command.first);
        break;
    case MidiKind::SystemReset:
        fluid_synth_system_reset(synth);
        break;
    case MidiKind::None:
        break;
    }
}

uint32_t OpenSynth(void** player) {
    auto* synth = new Synth;
    uint32_t result = CreateSynth(*synth, kAudioDeviceRate);
    if (result == kMidiOutNoError) {
        synth->source = AudioDeviceAddSource(MixSynth, synth, kAudioSourceMusic);
        if (synth->source == 0) {
            result = kMidiOutErrorNoDevice;
        }
    }
    if (result != kMidiOutNoError) {
        Destroy(synth);
        return result;
    }
    *player = synth;
    return kMidiOutNoError;
}

void SendToSynth(void* player, uint32_t message) {
    auto* synth = static_cast<Synth*>(player);
    MidiCommand command;
    {
        std::lock_guard<std::mutex> lock(synth->statusMutex);
        command = DecodeShortMessage(message, &synth->runningStatus);
    }
    Apply(synth->synth, command);
}

void CloseSynth(void* player) {
    auto* synth = static_cast<Synth*>(player);
    if (synth->source != 0) {
        // Off the device first, so the synth is not rendering while it is torn down.
        AudioDeviceRemoveSource(synth->source);
    }
    Destroy(synth);
}

const MidiOutBackend kSynthBackend{OpenSynth, SendToSynth, CloseSynth};
BackendSlot<MidiOutBackend> g_backend{kSynthBackend};

} // namespace

void SetMidiOutSoundFonts(const char* const* paths) {
    g_soundFonts = paths != nullptr ? paths : kSystemSoundFonts;
}

const MidiOutBackend* SetMidiOutBackend(const MidiOutBackend* backend) {
    return g_backend.Set(backend);
}

uint32_t MidiOutOpen(MidiOut** out) {
    if (out == nullptr) {
        return kMidiOutErrorInvalid;
    }
    *out = nullptr;
    const MidiOutBackend* backend = &g_backend.Current();
    void* player = nullptr;
    const uint32_t result = backend->open(&player);
    if (result != kMidiOutNoError) {
        return result;
    }
    *out = new MidiOut{backend, player};
    return kMidiOutNoError;
}

uint32_t MidiOutOpenOffline(MidiOut** out, int sampleRate) {
    if (out == nullptr || sampleRate <= 0) {
        return kMidiOutErrorInvalid;
    }
    *out = nullptr;
    auto* synth = new Synth;
    synth->offline = true;
    uint32_t result = CreateSynth(*synth, sampleRate);
    if (result != kMidiOutNoError) {
        Destroy(synth);
        return result;
    }
    *out = new MidiOut{&kSynthBackend, synth};
    return kMidiOutNoError;
}

uint32_t MidiOutShortMessage(MidiOut* out, uint32_t message) {
    if (out == nullptr) {
        return kMidiOutErrorInvalid;
    }
    out->backend->send(out->player, message);
    return kMidiOutNoError;
}

uint32_t MidiOutRender(MidiOut* out, float* stereo, int frames) {
    if (out == nullptr || out->backend != &kSynthBackend || stereo == nullptr || frames < 0) {
        return kMidiOutErrorInvalid;
    }
    auto* synth = static_cast<Synth*>(out->player);
    if (!synth->offline) {
        return kMidiOutErrorInvalid;
    }
    if (frames > 0) {
        fluid_synth_write_float(synth->synth, frames, stereo, 0, 2, stereo, 1, 2);
    }
    return kMidiOutNoError;
}

uint32_t MidiOutClose(MidiOut* out) {
    if (out == nullptr) {
        return kMidiOutErrorInvalid;
    }
    out->backend->close(out->player);
    delete out;
    return kMidiOutNoError;
}
