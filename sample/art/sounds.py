"""A music-box tune and the sound effects, as WAV files."""
import io
import math
import random
import struct
import wave

RATE = 22050
SCALE = [0, 2, 4, 7, 9]


def pitch(step):
    """In hertz. Step 0 of the pentatonic scale is middle C."""
    octave, degree = divmod(step, len(SCALE))
    return 261.63 * 2 ** (octave + SCALE[degree] / 12)


def tone(seconds, decay, wave_at):
    times = (i / RATE for i in range(int(seconds * RATE)))
    return [wave_at(t) * math.exp(-decay * t) * min(t * 200, 1, (seconds - t) * 20) for t in times]


def bell(step, seconds=1.4):
    speed = math.tau * pitch(step)
    return tone(seconds, 4 / seconds, lambda t: math.sin(speed * t) + 0.3 * math.exp(-8 * t) * math.sin(3 * speed * t))


def wav(seconds, notes):
    """Mixes (start, volume, samples). What runs past the end sounds at the beginning, so that a loop has no seam."""
    mixed = [0.0] * int(seconds * RATE)
    for start, volume, samples in notes:
        for i, sample in enumerate(samples, int(start * RATE)):
            mixed[i % len(mixed)] += volume * sample
    file = io.BytesIO()
    with wave.open(file, "wb") as writer:
        writer.setparams((1, 2, RATE, 0, "NONE", ""))
        writer.writeframes(struct.pack(f"<{len(mixed)}h", *(int(32767 * math.tanh(sample)) for sample in mixed)))
    return file.getvalue()


def evening():
    beat, notes = 0.4, []
    bars = [(-5, [5, 3, 7, None, 6, 5, 3, None]), (-6, [4, 2, 5, None, 7, None, 6, 5]),
            (-4, [6, 4, 8, None, 7, 6, 4, None]), (-7, [3, 6, 8, 9, 8, None, 6, None])]
    for bar, (bass, melody) in enumerate(bars):
        notes.append((bar * 8 * beat, 0.16, bell(bass, 4)))
        notes.append(((bar * 8 + 4) * beat, 0.08, bell(bass + 3, 2)))
        notes += [((bar * 8 + i) * beat, 0.1, bell(step)) for i, step in enumerate(melody) if step is not None]
    return wav(len(bars) * 8 * beat, notes)


def arpeggio(steps):
    return wav(len(steps) * 0.09 + 1, [(i * 0.09, 0.25, bell(step, 1)) for i, step in enumerate(steps)])


def sweep(seconds, start, end):
    return wav(seconds, [(0, 0.6, tone(seconds, 3 / seconds, lambda t: math.sin(
        math.tau * t * (start + (end - start) * t / seconds / 2))))])


def swish():
    chance = random.Random(1)
    return wav(0.4, [(0, 0.3, tone(0.4, 9, lambda t: chance.uniform(-1, 1)))])


SOUNDS = {
    "Evening": evening,
    "Chime": lambda: arpeggio([7, 10]),
    "Boing": lambda: sweep(0.35, 160, 520),
    **{f"Note{step + 1}": lambda step=step: arpeggio([step + 5]) for step in range(5)},
    # The football asks for these three by name.
    "kick1": lambda: sweep(0.15, 170, 50),
    "goalInNet": swish,
    "celebrateWithAirHorn": lambda: arpeggio([5, 7, 8, 10, 8, 10, 12]),
}
