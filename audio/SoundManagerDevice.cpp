#include "audio/SoundManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <iostream>
#include <thread>

// The device's comings and goings: a device that goes away, the sounds' time
// kept while there is none, and a new device found off the frame thread and
// taken up where the game is.
namespace Mossden {

// Once a frame, before anything else of the frame: notices a device that has
// gone away, keeps the sounds' time while there is none, and takes up a
// device that an attempt off the frame thread has opened.
void SoundManager::watchDevice(float dt) {
    if (!initialised) return;
    if (audible) {
        for (SoundRecord& sound : sounds) {
            if (!sound.loaded) continue;
            ALint state = AL_STOPPED;
            ALfloat seconds = 0.0f;
            alGetSourcei(sound.source, AL_SOURCE_STATE, &state);
            alGetSourcef(sound.source, AL_SEC_OFFSET, &seconds);
            sound.heardPlayback = state == AL_PLAYING  ? SoundRecord::Playback::PLAYING
                                  : state == AL_PAUSED ? SoundRecord::Playback::PAUSED
                                                       : SoundRecord::Playback::STOPPED;
            sound.heardPosition =
                sound.heardPlayback == SoundRecord::Playback::STOPPED ? 0.0 : seconds;
            if (state == AL_INITIAL && sound.playback == SoundRecord::Playback::PAUSED) {
                // Paused while the device was away: it waits at its offset.
                sound.heardPlayback = sound.playback;
                sound.heardPosition = sound.position;
            }
        }
        // Asked after the sources: a device going away marks itself gone
        // before it stops them, so what was heard of a device still there
        // is true.
        if (device->connected()) {
            for (SoundRecord& sound : sounds) {
                if (!sound.loaded) continue;
                sound.playback = sound.heardPlayback;
                sound.position = sound.heardPosition;
            }
            return;
        }
        goAway();
        return;
    }

    keepTime(dt);
    if (reopening.valid()) {
        if (reopening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        Reopened found = reopening.get();
        if (found.device) {
            adopt(std::move(found));
            return;
        }
        nextAttempt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(RETRY_SECONDS));
        return;
    }
    if (Clock::now() >= nextAttempt) startReopening(nullptr);
}

void SoundManager::goAway() {
    std::cout << "Sound device \"" << device->name()
              << "\" is gone: the game plays on silently and looks for a device every "
              << RETRY_SECONDS << " seconds" << std::endl;
    // The context still takes calls; its sources and buffers are of no use
    // on any other device.
    for (SoundRecord& copy : instances) alDeleteSources(1, &copy.source);
    instances.clear();
    for (SoundRecord& sound : sounds) {
        if (!sound.loaded) continue;
        alDeleteSources(1, &sound.source);
        alDeleteBuffers(1, &sound.buffer);
        sound.source = 0;
        sound.buffer = 0;
    }
    AudioDevice::releaseCurrent();
    audible = false;
    // Closing the old device waits on its sound system as opening does.
    startReopening(std::move(device));
}

// The sounds go on as the game's time does (dt is the frame's step of game
// time, the pace the sources play at): a bed wraps round, a one-shot that
// reaches its end ends.
void SoundManager::keepTime(float dt) {
    for (SoundRecord& sound : sounds) {
        if (!sound.loaded || sound.playback != SoundRecord::Playback::PLAYING) continue;
        if (sound.duration <= 0.0) continue;  // length unknown until a device reads it
        sound.position += dt;
        if (sound.position < sound.duration) continue;
        if (sound.loop) {
            sound.position = std::fmod(sound.position, sound.duration);
        } else {
            sound.playback = SoundRecord::Playback::STOPPED;
            sound.position = 0.0;
        }
    }
}

void SoundManager::startReopening(std::unique_ptr<AudioDevice> old) {
    std::vector<std::string> paths(sounds.size());
    for (const auto& [name, id] : ids)
        if (sounds[static_cast<std::size_t>(id)].loaded)
            paths[static_cast<std::size_t>(id)] = folder + name;
    std::promise<Reopened> promise;
    reopening = promise.get_future();
    // Detached: an attempt that never returns (a sound server that hangs)
    // must hold up neither the frames nor the end of the program. It shares
    // nothing with the manager but the promise.
    std::thread([promise = std::move(promise), old = std::move(old),
                 paths = std::move(paths)]() mutable {
        promise.set_value(reopen(std::move(old), std::move(paths)));
    }).detach();
}

// Off the frame thread: closes the device that went away, opens the default
// one, and fills a buffer for every path (empty: none) with the context
// current on this thread only.
SoundManager::Reopened SoundManager::reopen(std::unique_ptr<AudioDevice> old,
                                            std::vector<std::string> paths) {
    old.reset();
    Reopened found;
    found.device = AudioDevice::open();
    if (!found.device || !found.device->makeCurrentOnThisThread()) return found;
    found.buffers.assign(paths.size(), 0);
    for (std::size_t id = 0; id < paths.size(); ++id) {
        if (paths[id].empty()) continue;
        alGenBuffers(1, &found.buffers[id]);
        fillBuffer(found.buffers[id], paths[id], endsWithNoCase(paths[id], "ogg"), nullptr, false);
    }
    AudioDevice::releaseThisThread();
    return found;
}

// Back on the frame thread with a new device: every sound gets its buffer
// and a source, and takes up where the game has come to.
void SoundManager::adopt(Reopened found) {
    device = std::move(found.device);
    device->makeCurrent();
    audible = true;
    std::cout << (everAudible ? "Sound is back on \"" : "Sound plays on \"") << device->name()
              << "\"" << std::endl;
    everAudible = true;
    listen();
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        SoundRecord& sound = sounds[id];
        unsigned int buffer = id < found.buffers.size() ? found.buffers[id] : 0;
        if (!sound.loaded) {
            // Released by a scene change while the device was opening.
            if (buffer != 0) alDeleteBuffers(1, &buffer);
            continue;
        }
        if (buffer == 0) {
            // Loaded while the device was opening, or read on this thread
            // where the library cannot lend a context to another.
            const auto named = std::find_if(ids.begin(), ids.end(), [id](const auto& entry) {
                return static_cast<std::size_t>(entry.second) == id;
            });
            alGenBuffers(1, &buffer);
            if (named != ids.end())
                fillBuffer(buffer, folder + named->first, endsWithNoCase(named->first, "ogg"),
                           nullptr, false);
        }
        sound.buffer = buffer;
        alGenSources(1, &sound.source);
        setupSource(sound.source, sound.buffer, sound.loop);
        alSourcef(sound.source, AL_GAIN, sound.fadeGain * masterGain);
        sound.duration = bufferSeconds(sound.buffer);
        if (sound.playback == SoundRecord::Playback::STOPPED) continue;
        // Set on a source that has not started, the offset is where it
        // starts: now for a playing sound, at resumeAll for a paused one.
        alSourcef(sound.source, AL_SEC_OFFSET, static_cast<ALfloat>(sound.position));
        if (sound.playback == SoundRecord::Playback::PLAYING) alSourcePlay(sound.source);
    }
}

}  // namespace Mossden
