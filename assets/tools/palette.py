"""The one palette of Lunewick's dream world at night: deep blues and violets, soft light,
warm accents.  Every generator takes its colours from here."""

from lwgfx import hexcol

# night sky and shadows
INK = hexcol('1a1238')        # outlines
NIGHT_0 = hexcol('0b0c24')    # deepest sky
NIGHT_1 = hexcol('141a3e')
NIGHT_2 = hexcol('1f2a5c')
NIGHT_3 = hexcol('2e3b7a')
VIOLET_0 = hexcol('2a1d52')
VIOLET_1 = hexcol('43307a')
VIOLET_2 = hexcol('6248a6')
VIOLET_3 = hexcol('8a6ccc')
LAVENDER = hexcol('b9a8ec')
LILAC = hexcol('d8ccfa')
MOON = hexcol('f4f0ff')       # soft white light
CREAM = hexcol('fff1c8')

# warm accents
AMBER = hexcol('ffc65c')
GOLD = hexcol('f0a23c')
ORANGE = hexcol('e0783c')
ROSE = hexcol('e8789c')
BLUSH = hexcol('f2a6c4')

# glows
CYAN = hexcol('7ee0f0')
SKY = hexcol('6aa8ff')
TEAL = hexcol('2f8f9a')
MINT = hexcol('8fe0b0')

# garden
LEAF_0 = hexcol('1c3a44')
LEAF_1 = hexcol('2b5a58')
LEAF_2 = hexcol('3f8070')
LEAF_3 = hexcol('6cb48e')
SOIL_0 = hexcol('241a34')
SOIL_1 = hexcol('3a2a4c')
SOIL_2 = hexcol('54406a')

# stone (cloud stone)
STONE_0 = hexcol('2c3462')
STONE_1 = hexcol('48528c')
STONE_2 = hexcol('6874b2')
STONE_3 = hexcol('9aa4dc')
CLOUD = hexcol('e6e8fa')
CLOUD_SHADE = hexcol('b4b8e6')

# crystal
CRYS_0 = hexcol('3a1f6e')
CRYS_1 = hexcol('5c34a8')
CRYS_2 = hexcol('8a5ce0')
CRYS_3 = hexcol('c3a2ff')
CRYS_4 = hexcol('efe2ff')

# restriction blocks: red
RED_0 = hexcol('5a1024')
RED_1 = hexcol('9a1f38')
RED_2 = hexcol('d23a4e')
RED_3 = hexcol('ff7a7a')

# the three built blocks
UP_0 = hexcol('1e5a4a')       # Up Block: mint green, arrow up
UP_1 = hexcol('2f9a74')
UP_2 = hexcol('6fdcaa')
UP_3 = hexcol('c8ffe4')
STAND_0 = hexcol('6a4410')    # Standing Block: amber gold
STAND_1 = hexcol('b8781c')
STAND_2 = hexcol('f0b848')
STAND_3 = hexcol('fff0b0')
DOWN_0 = hexcol('173a7a')     # Down Block: sky blue, arrow down
DOWN_1 = hexcol('2a64c0')
DOWN_2 = hexcol('62a4f4')
DOWN_3 = hexcol('cae6ff')

WHITE = hexcol('ffffff')
BLACK = hexcol('000000')
