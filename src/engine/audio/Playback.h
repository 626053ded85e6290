#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "engine/math/Vector.h"

// The mixer's own objects. Make them while the output is open; once it has closed they do nothing.
namespace Vessa {

/// Samples that the mixer holds.
class SoundBuffer {
public:
    SoundBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate);
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    ~SoundBuffer();

private:
    friend class Playback;

    unsigned id_ = 0;
};

/// One of the mixer's inputs, which plays a row of buffers. When the mixer has none left it stays silent and stopped.
class Playback {
public:
    Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;
    ~Playback();

    void Enqueue(std::shared_ptr<SoundBuffer> buffer);
    /// Forgets the buffers that have been played, and gives the number of the others.
    std::size_t DropPlayed();

    /// Starts, or goes on after a pause.
    void Play();
    void Pause();
    bool IsPlaying() const;
    bool IsPaused() const;

    /// In sample frames from the start of the row.
    int Position() const;
    void Seek(int frame);

    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetLooping(bool looping);
    /// Where the sound comes from, in the listener's own space; zero for a sound without a place.
    void SetDirection(Vector3 direction);

private:
    bool IsUsable() const;
    int Read(int property) const;

    unsigned id_ = 0;
    std::deque<std::shared_ptr<SoundBuffer>> row_;
};

}  // namespace Vessa
