"""The generators' random numbers: a small xorshift, the same on every build."""


class Rng:
    def __init__(self, seed):
        self.s = seed & 0xffffffff or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xffffffff
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xffffffff
        return self.s

    def random(self):
        return self.next() / 4294967296.0

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)
