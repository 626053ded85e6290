/*
 * Wraps OpenAL buffers and sources so that sound can be queued, played and placed. A buffer is
 * filled in its constructor, and a source then plays a row of them, which shared ownership keeps
 * alive while the mixer still refers to them. Calls on a source first check that it exists and the
 * output is open, so otherwise commands do nothing and queries read zero.
 */
#include "engine/audio/Playback.h"

#include <AL/alext.h>

#include "engine/audio/AudioOutput.h"

namespace Vessa {
namespace {

// OpenAL caps a source's gain at 1 by default, so a louder setting needs this higher cap.
constexpr float kMaxGain = 4;

}  // namespace

SoundBuffer::SoundBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    if (!AudioOutput::IsOpen()) return;
    alGenBuffers(1, &id_);
    alBufferData(id_, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sampleRate);
}

SoundBuffer::~SoundBuffer() {
    if (AudioOutput::IsOpen()) alDeleteBuffers(1, &id_);
}

Playback::Playback() {
    if (AudioOutput::IsOpen()) alGenSources(1, &id_);
    if (!IsUsable()) return;
    alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(id_, AL_MAX_GAIN, kMaxGain);
}

Playback::~Playback() {
    // This runs before row_ is destructed, because OpenAL refuses to delete a buffer that a source
    // still holds.
    if (IsUsable()) alDeleteSources(1, &id_);
}

bool Playback::IsUsable() const {
    return id_ != 0 && AudioOutput::IsOpen();
}

int Playback::Read(int property) const {
    ALint value = 0;
    if (IsUsable()) alGetSourcei(id_, property, &value);
    return value;
}

void Playback::Enqueue(std::shared_ptr<SoundBuffer> buffer) {
    if (!IsUsable()) return;
    alSourceQueueBuffers(id_, 1, &buffer->id_);
    row_.push_back(std::move(buffer));
}

std::size_t Playback::DropPlayed() {
    for (int played = Read(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(id_, 1, &buffer);
        // row_ keeps the order of the mixer's queue, so the buffer just unqueued is the front one.
        row_.pop_front();
    }
    // A stopped source would count whatever is added from now on as played.
    if (Read(AL_SOURCE_STATE) == AL_STOPPED) alSourceRewind(id_);
    return row_.size();
}

void Playback::Play() {
    // OpenAL would restart a source that is already playing from its beginning.
    if (IsUsable() && !IsPlaying()) alSourcePlay(id_);
}

void Playback::Pause() {
    if (IsUsable()) alSourcePause(id_);
}

bool Playback::IsPlaying() const {
    return Read(AL_SOURCE_STATE) == AL_PLAYING;
}

bool Playback::IsPaused() const {
    return Read(AL_SOURCE_STATE) == AL_PAUSED;
}

int Playback::Position() const {
    return Read(AL_SAMPLE_OFFSET);
}

void Playback::Seek(int frame) {
    if (IsUsable()) alSourcei(id_, AL_SAMPLE_OFFSET, frame);
}

void Playback::SetGain(float gain) {
    if (IsUsable()) alSourcef(id_, AL_GAIN, gain);
}

void Playback::SetPitch(float pitch) {
    if (IsUsable()) alSourcef(id_, AL_PITCH, pitch);
}

void Playback::SetLooping(bool looping) {
    if (IsUsable()) alSourcei(id_, AL_LOOPING, looping);
}

void Playback::SetDirection(Vector3 direction) {
    if (!IsUsable()) return;
    // Left to itself the mixer places only mono sounds; AL_TRUE makes it place stereo ones too.
    alSourcei(id_, AL_SOURCE_SPATIALIZE_SOFT, direction == Vector3::zero ? AL_AUTO_SOFT : AL_TRUE);
    alSource3f(id_, AL_POSITION, direction.x, direction.y, -direction.z);  // The mixer's space is right-handed.
}

}  // namespace Vessa
