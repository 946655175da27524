"""The three sounds: the deep-space music loop, the spoken introduction and
the scream.

The music is built from components that are all periodic over the loop
length (every partial completes a whole number of cycles, the noise bed is
made in the frequency domain on the loop's own bins), and it breathes down to
silence over the last and first two seconds: the loop point is seamless in
the signal itself and stays silent even where an MP3 decoder adds its
encoder delay. Encoding uses lame and the effects sox in repeatable mode
without dither, so the files are the same on every run.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
LOOP_SECONDS = 48.0

INTRO = ("Welcome to quorvel. You are at the edge of space, one hundred and twenty eight thousand feet "
         "above the Earth. Steer with W, A, S and D, and dodge the satellites and asteroids. "
         "Hold K to fall faster and M to slow down. Fall too fast and you spin flat: tap Space to recover. "
         "Below ten thousand feet, press Enter to land. Press Enter to jump.")


def write_wav(path, samples, rate=RATE):
    """samples: float array in -1..1, shape (n,) or (n, channels)."""
    s = np.asarray(samples, np.float64)
    if s.ndim == 1:
        s = s[:, None]
    pcm = np.clip(np.round(s * 32767), -32768, 32767).astype('<i2')
    with wave.open(path, 'wb') as w:
        w.setnchannels(s.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, 'rb') as w:
        data = np.frombuffer(w.readframes(w.getnframes()), '<i2').astype(np.float64) / 32768
        return data.reshape(-1, w.getnchannels()), w.getframerate()


def _periodic(freq, n):
    """Nearest frequency that completes a whole number of cycles in n samples."""
    cycles = max(1, round(freq * n / RATE))
    return cycles * RATE / n


def deep_space():
    n = int(LOOP_SECONDS * RATE)
    t = np.arange(n) / RATE
    rng = np.random.RandomState(7001)
    left = np.zeros(n)
    right = np.zeros(n)
    # a slow pad: A minor add9 spread over three octaves, each voice a pair
    # of slightly detuned partials panned apart, swelling at its own pace
    chord = [55.0, 82.41, 110.0, 130.81, 164.81, 196.0, 246.94, 329.63]
    for k, f in enumerate(chord):
        swell_cycles = rng.randint(1, 4)
        swell = 0.55 + 0.45 * np.sin(2 * np.pi * swell_cycles * t / LOOP_SECONDS + rng.uniform(0, 2 * np.pi))
        amp = 0.11 / (1 + 0.35 * k)
        for detune, pan in ((-0.6, 0.25), (0.6, 0.75)):
            fr = _periodic(f + detune, n)
            phase = rng.uniform(0, 2 * np.pi)
            voice = np.sin(2 * np.pi * fr * t + phase) + 0.25 * np.sin(2 * np.pi * _periodic(2 * (f + detune), n) * t + phase)
            left += amp * swell * voice * (1 - pan)
            right += amp * swell * voice * pan
    # a soft wind of band-limited noise, periodic by construction
    for chan, seed in ((0, 7002), (1, 7003)):
        r = np.random.RandomState(seed)
        spectrum = np.zeros(n // 2 + 1, complex)
        freqs = np.fft.rfftfreq(n, 1 / RATE)
        band = np.exp(-((np.log(np.maximum(freqs, 1)) - np.log(500)) / 0.7) ** 2)
        spectrum[:] = band * (r.normal(size=len(spectrum)) + 1j * r.normal(size=len(spectrum)))
        noise = np.fft.irfft(spectrum, n)
        noise /= np.abs(noise).max()
        gust = 0.5 + 0.5 * np.sin(2 * np.pi * 2 * t / LOOP_SECONDS + seed)
        (left if chan == 0 else right)[:] += 0.035 * noise * gust
    # sparse glassy chimes with long tails, wrapped around the loop
    for k in range(9):
        start = int(rng.uniform(3, LOOP_SECONDS - 3) * RATE)
        f = _periodic(rng.choice([659.26, 783.99, 987.77, 1318.5]), n)
        length = int(6 * RATE)
        tt = np.arange(length) / RATE
        tone = np.sin(2 * np.pi * f * tt) * np.exp(-tt / 1.6) * (1 - np.exp(-tt / 0.01)) * 0.05
        tone += 0.4 * np.sin(2 * np.pi * 2.01 * f * tt) * np.exp(-tt / 0.7) * 0.05
        idx = (start + np.arange(length)) % n
        pan = rng.uniform(0.2, 0.8)
        left[idx] += tone * (1 - pan)
        right[idx] += tone * pan
    # breathe to silence at the loop point
    edge = np.clip(np.minimum(t, LOOP_SECONDS - t) / 2.0, 0, 1)
    envelope = edge * edge * (3 - 2 * edge)
    out = np.stack([left, right], 1) * envelope[:, None]
    return out / np.abs(out).max() * 0.7


def scream(seconds=1.4):
    """A short cry: a glottal-like pulse train gliding up and down with a
    shaky vibrato, through three vowel formants ("aah")."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    rng = np.random.RandomState(7101)
    contour = 520 + 330 * np.sin(np.pi * np.clip(t / seconds, 0, 1) * 0.9) ** 0.6
    jitter = np.cumsum(rng.normal(0, 1, n))
    jitter = jitter - np.linspace(jitter[0], jitter[-1], n)
    vibrato = 1 + 0.035 * np.sin(2 * np.pi * 6.5 * t) + 0.01 * jitter / np.abs(jitter).max()
    phase = 2 * np.pi * np.cumsum(contour * vibrato) / RATE
    source = np.zeros(n)
    for h in range(1, 14):
        source += np.sin(h * phase) / h ** 0.9
    source += 0.25 * rng.normal(size=n)

    def resonator(x, f, bw):
        r = np.exp(-np.pi * bw / RATE)
        a1, a2 = -2 * r * np.cos(2 * np.pi * f / RATE), r * r
        y = np.zeros_like(x)
        y1 = y2 = 0.0
        g = 1 - r
        for i in range(len(x)):
            y0 = g * x[i] - a1 * y1 - a2 * y2
            y[i] = y0
            y2, y1 = y1, y0
        return y
    voiced = (resonator(source, 850, 110) + 0.8 * resonator(source, 1250, 130) + 0.45 * resonator(source, 2900, 200))
    attack = np.clip(t / 0.06, 0, 1)
    release = np.clip((seconds - t) / 0.45, 0, 1) ** 1.5
    out = voiced * attack * release
    return out / np.abs(out).max() * 0.7


def _run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def encode_mp3(wav, mp3, bitrate):
    _run(['lame', '--quiet', '--noreplaygain', '-q', '2', '-b', str(bitrate), wav, mp3])


def write_all(sound_dir):
    os.makedirs(sound_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        music = os.path.join(tmp, 'music.wav')
        write_wav(music, deep_space())
        encode_mp3(music, os.path.join(sound_dir, 'DeepSpace.mp3'), 128)
        raw = os.path.join(tmp, 'speech_raw.wav')
        _run(['espeak-ng', '-v', 'en-us+m3', '-s', '158', '-p', '38', '-g', '4', '-w', raw, INTRO])
        radio = os.path.join(tmp, 'speech.wav')
        # a calm mission-control voice: rumble and hiss trimmed, a little room
        _run(['sox', '-R', '-D', raw, '-r', '44100', radio, 'highpass', '110', 'lowpass', '7000',
              'compand', '0.02,0.25', '-70,-70,-45,-20,-20,-9,0,-6', '0',
              'reverb', '18', '50', '40', 'pad', '0.3', '0.6', 'norm', '-1'])
        encode_mp3(radio, os.path.join(sound_dir, 'Speech.mp3'), 96)
    write_wav(os.path.join(sound_dir, 'Scream.wav'), scream())
