"""d_sounds: seven short, soft samples at a common loudness (22050 Hz, 16 bit, mono)."""

import lwaudio as A


def chime(freq, seconds, gain=1.0, wave='sine'):
    s = A.mix(A.tone(freq, seconds, wave), A.tone(freq * 2, seconds, 'sine'),
              A.tone(freq * 3.01, seconds, 'sine'), gains=[1.0, 0.35, 0.12])
    return [v * gain for v in A.envelope(s, 0.004, curve=2.5)]


def build():
    # a bright rising two-note chime with a soft thump
    out = []
    A.place(out, chime(523.25, 0.22), 0.0)
    A.place(out, chime(783.99, 0.30), 0.06)
    thump = A.envelope(A.tone(110, 0.08, 'sine', freq_end=70), 0.002, curve=3)
    A.place(out, thump, 0.0, 0.8)
    return out


def destroy():
    # a falling crumble: filtered noise bursts over a dropping tone
    out = []
    for i, at in enumerate((0.0, 0.05, 0.11)):
        burst = A.envelope(A.lowpass(A.noise(0.12, seed=5 + i), 0.25), 0.002, curve=3)
        A.place(out, burst, at, 0.9 - 0.2 * i)
    drop = A.envelope(A.tone(330, 0.25, 'triangle', freq_end=140), 0.003, curve=2)
    A.place(out, drop, 0.0, 0.5)
    return out


def refuse():
    # a soft low double bump
    out = []
    for at in (0.0, 0.11):
        A.place(out, A.envelope(A.tone(180, 0.09, 'square', freq_end=150), 0.003, curve=2), at)
    return A.lowpass(out, 0.3)


def appear():
    # a shimmering upward arpeggio
    out = []
    for i, f in enumerate((392.0, 523.25, 659.25, 783.99, 1046.5)):
        A.place(out, chime(f, 0.35, 0.7), i * 0.045)
    return A.echo(out, 0.09, 0.3, 2)


def vanish():
    # the same shimmer, falling
    out = []
    for i, f in enumerate((1046.5, 783.99, 659.25, 523.25, 392.0)):
        A.place(out, chime(f, 0.35, 0.7), i * 0.045)
    return A.echo(out, 0.09, 0.3, 2)


def menu_choose():
    out = []
    A.place(out, chime(659.25, 0.18), 0.0)
    A.place(out, chime(987.77, 0.28), 0.07)
    return out


def menu_move():
    return chime(880.0, 0.09, wave='triangle')


def make(e):
    fn = {'build': build, 'destroy': destroy, 'refuse': refuse, 'appear': appear,
          'vanish': vanish, 'menu_choose': menu_choose, 'menu_move': menu_move}[e.name]
    return A.normalize(fn())
