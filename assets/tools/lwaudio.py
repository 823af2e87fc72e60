"""Sample synthesis for Lunewick's sound effects: oscillators, envelopes, a WAV writer."""

import math
import struct

from lwrand import Rng

RATE = 22050


def tone(freq, seconds, wave='sine', start_phase=0.0, freq_end=None, vibrato=0.0, vib_rate=6.0):
    """One voice; freq glides linearly to freq_end when given."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = start_phase
    for i in range(n):
        t = i / RATE
        f = freq if freq_end is None else freq + (freq_end - freq) * (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vib_rate * t)
        phase += f / RATE
        p = phase % 1.0
        if wave == 'sine':
            v = math.sin(2 * math.pi * p)
        elif wave == 'triangle':
            v = 4 * p - 1 if p < 0.5 else 3 - 4 * p
        elif wave == 'square':
            v = 0.7 if p < 0.5 else -0.7
        elif wave == 'saw':
            v = 2 * p - 1
        else:
            raise ValueError(wave)
        out[i] = v
    return out


def noise(seconds, seed=1, smooth=0.0):
    n = int(seconds * RATE)
    rng = Rng(seed)
    out = [0.0] * n
    prev = 0.0
    for i in range(n):
        v = rng.next() / 2147483648.0 - 1.0
        prev = prev * smooth + v * (1 - smooth)
        out[i] = prev
    return out


def envelope(sig, attack, decay_to_end=True, hold=0.0, curve=3.0):
    """Linear attack, optional hold, then an exponential-looking decay to silence at the end."""
    n = len(sig)
    a = max(1, int(attack * RATE))
    hd = int(hold * RATE)
    out = list(sig)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + hd or not decay_to_end:
            g = 1.0
        else:
            rest = (i - a - hd) / max(1, n - a - hd)
            g = (1.0 - rest) ** curve
        out[i] *= g
    return out


def mix(*sigs, gains=None):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for k, s in enumerate(sigs):
        g = 1.0 if gains is None else gains[k]
        for i, v in enumerate(s):
            out[i] += v * g
    return out


def place(dst, src, at_seconds, gain=1.0):
    """Add src into dst starting at a time, growing dst as needed."""
    start = int(at_seconds * RATE)
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def lowpass(sig, amount):
    out = [0.0] * len(sig)
    prev = 0.0
    for i, v in enumerate(sig):
        prev += (v - prev) * amount
        out[i] = prev
    return out


def echo(sig, delay, feedback, repeats=3):
    d = int(delay * RATE)
    out = list(sig) + [0.0] * (d * repeats)
    for r in range(1, repeats + 1):
        g = feedback ** r
        for i, v in enumerate(sig):
            out[i + d * r] += v * g
    return out


def rms(sig):
    return math.sqrt(sum(v * v for v in sig) / max(1, len(sig)))


def normalize(sig, target_rms=0.16, peak_limit=0.9):
    """Scale to a common loudness (RMS over the sounding part), never clipping."""
    body = [v for v in sig if abs(v) > 1e-4] or sig
    r = rms(body)
    g = target_rms / r if r > 0 else 1.0
    peak = max(abs(v) for v in sig) or 1.0
    g = min(g, peak_limit / peak)
    out = [v * g for v in sig]
    fade = min(len(out), int(0.004 * RATE))
    for i in range(fade):
        out[len(out) - 1 - i] *= i / fade
    return out


def wav_bytes(sig, rate=RATE):
    data = bytearray()
    for v in sig:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        data += struct.pack('<h', s)
    header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(data), b'WAVE', b'fmt ', 16,
                         1, 1, rate, rate * 2, 2, 16, b'data', len(data))
    return header + bytes(data)


def read_wav(path):
    with open(path, 'rb') as f:
        d = f.read()
    rate = struct.unpack_from('<I', d, 24)[0]
    n = struct.unpack_from('<I', d, 40)[0] // 2
    return [x / 32768.0 for x in struct.unpack_from('<%dh' % n, d, 44)], rate
