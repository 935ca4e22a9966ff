#!/usr/bin/env python3
"""Searches a ball skin's palette for colours that stay apart as drawn.

The renderer moves every colour (light, shadow, the glass, the highlight), so the search works on
a model of it: a grid of authored colours drawn and read back by `flasksort skins check` (the
lit and the shaded half of a ball), interpolated in linear light. It anneals the skin's 14
entries towards the rules `skins check` holds them to, with a margin for the model's error,
while keeping each entry as near its authored look as the distances allow; then check the result
as drawn with `flasksort skins check`.

usage: search_palette.py grid ASSETS OUT SIZE   content whose ball skins are a SIZE^3 grid each
       search_palette.py GRID_OUTPUT GRID_SIZE SKINS_JSON MATERIALS_JSON SKIN [--steps N]
       [--seed N] [--deficient-all D] [--order 1,2,...] [--from PALETTE_JSON CHECK_OUTPUT]
GRID_OUTPUT is what `skins check` printed for the grid skins (scripts/search-palette makes it).
Prints the palette found, as JSON, then each entry beside its authored colour.
"""
import argparse
import json
import math
import random
import re

MACHADO = {
    'P': [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
          [-0.003882, -0.048116, 1.051998]],
    'D': [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
          [-0.011820, 0.042940, 0.968881]],
    'T': [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
          [0.004733, 0.691367, 0.303900]],
}
VIEWS = [(v, h) for v in 'NPDT' for h in (0, 1)]  # vision, then lit (0) or shaded (1)


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def seen(vision, linear):
    if vision == 'N':
        return linear
    m = MACHADO[vision]
    return [min(max(sum(m[r][k] * linear[k] for k in range(3)), 0.0), 1.0) for r in range(3)]


def lab(linear):
    r, g, b = linear
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(lab1, lab2):
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    cb = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(cb ** 7 / (cb ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1 = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0
    h2 = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0
    dl, dc = l2 - l1, c2p - c1p
    dh = 0.0
    if c1p * c2p:
        dh = h2 - h1
        dh = dh - 360 if dh > 180 else dh + 360 if dh < -180 else dh
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lb, cbp = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hb = h1 + h2
    elif abs(h1 - h2) <= 180:
        hb = (h1 + h2) / 2
    else:
        hb = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hb - 30)) + 0.24 * math.cos(math.radians(2 * hb)) +
         0.32 * math.cos(math.radians(3 * hb + 6)) - 0.20 * math.cos(math.radians(4 * hb - 63)))
    dth = 30 * math.exp(-((hb - 275) / 25) ** 2)
    rc = 2 * math.sqrt(cbp ** 7 / (cbp ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lb - 50) ** 2 / math.sqrt(20 + (lb - 50) ** 2)
    sc, sh = 1 + 0.045 * cbp, 1 + 0.015 * cbp * t
    rt = -math.sin(math.radians(2 * dth)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 +
                     rt * (dc / sc) * (dhh / sh))


def hex_rgb(text):
    return [int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def parse_check(text):
    """What `skins check` printed: per skin, each entry's (lit, shaded) colours."""
    skins, current = {}, None
    for line in text.splitlines():
        m = re.match(r'(\w+), as drawn', line)
        if m:
            current = m.group(1)
            skins[current] = []
            continue
        m = re.match(r'\s+\d+\s+(#\w{6})\s+(#\w{6})', line)
        if m and current:
            skins[current].append((hex_rgb(m.group(1)), hex_rgb(m.group(2))))
        if line.startswith('closest'):
            current = None
    return skins


class Model:
    """The drawn colours of any authored one, from the grid's, interpolated in linear light."""

    def __init__(self, entries, n):
        self.n = n
        self.nodes = [to_linear(round(i * 255 / (n - 1)) / 255) for i in range(n)]
        self.linear = [([to_linear(x) for x in lit], [to_linear(x) for x in shaded])
                       for lit, shaded in entries]

    def __call__(self, c):
        n, at, w = self.n, [], []
        for k in range(3):
            x = to_linear(min(max(c[k], 0.0), 1.0))
            i = min(max(next((j for j in range(n - 1) if self.nodes[j + 1] >= x), n - 2), 0),
                    n - 2)
            at.append(i)
            w.append((x - self.nodes[i]) / (self.nodes[i + 1] - self.nodes[i]))
        out = [[0.0] * 3, [0.0] * 3]
        for dr in (0, 1):
            for dg in (0, 1):
                for db in (0, 1):
                    weight = ((w[0] if dr else 1 - w[0]) * (w[1] if dg else 1 - w[1]) *
                              (w[2] if db else 1 - w[2]))
                    if weight:
                        e = self.linear[(at[0] + dr) * n * n + (at[1] + dg) * n + at[2] + db]
                        for h in (0, 1):
                            for k in range(3):
                                out[h][k] += weight * e[h][k]
        return out  # linear light, lit and shaded


def make_grid(assets, out, n):
    """A copy of the content (links) whose ball skins each paint a grid of n^3 colours with that
    skin's material (a metal one for the material skin: they differ only in colour)."""
    import os
    import shutil
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, 'skins'))
    for entry in os.listdir(assets):
        if entry != 'skins':
            os.symlink(os.path.abspath(os.path.join(assets, entry)), os.path.join(out, entry))
    os.symlink(os.path.abspath(os.path.join(assets, 'skins', 'sprites.json')),
               os.path.join(out, 'skins', 'sprites.json'))
    root = json.load(open(os.path.join(assets, 'skins', 'skins.json')))
    levels = [round(i * 255 / (n - 1)) for i in range(n)]
    grid = ['#%02X%02X%02X' % (r, g, b) for r in levels for g in levels for b in levels]
    skins = []
    for s in root['skins']:
        if s['skinType'] == 'Ball':
            material = s.get('mainMaterial') or s['materialVariants'][0]['material']
            s = {'name': s['name'], 'skinType': 'Ball', 'mainMaterial': material,
                 'colorVariants': [{'ballColor': c, 'flaskColor': '#FFFFFFB0'} for c in grid]}
        skins.append(s)
    root['skins'] = skins
    json.dump(root, open(os.path.join(out, 'skins', 'skins.json'), 'w'), indent=1)


def main():
    import sys
    if len(sys.argv) == 5 and sys.argv[1] == 'grid':
        make_grid(sys.argv[2], sys.argv[3], int(sys.argv[4]))
        return
    p = argparse.ArgumentParser()
    p.add_argument('grid')
    p.add_argument('size', type=int)
    p.add_argument('skins')
    p.add_argument('materials')
    p.add_argument('skin')
    p.add_argument('--steps', type=int, default=120000)
    p.add_argument('--seed', type=int, default=1)
    p.add_argument('--deficient-all', type=float, default=6.0,
                   help='soft goal for all 14 entries under each deficiency')
    p.add_argument('--order', help='the authored entries in a new order, numbered from 1')
    p.add_argument('--from', dest='start', nargs=2,
                   help='start from a palette (JSON, by skin) and its skins check output, '
                        'correcting the model by what was drawn')
    a = p.parse_args()
    random.seed(a.seed)
    model = Model(parse_check(open(a.grid).read())[a.skin], a.size)
    skin = next(s for s in json.load(open(a.skins))['skins'] if s['name'] == a.skin)
    materials = {m['name']: m for m in json.load(open(a.materials))['materials']}
    if skin.get('useMaterials'):
        authored = [materials[v['material']]['colors']['_Color'] for v in skin['materialVariants']]
    else:
        authored = [v['ballColor'] for v in skin['colorVariants']]
    if a.order:
        authored = [authored[int(k) - 1] for k in a.order.split(',')]
    count = len(authored)
    colours = [hex_rgb(c) for c in authored]
    correction = [None] * count

    # The rules of `skins check`, each with a margin of 1.5 for the model: all 14 apart by 20 in
    # normal vision, the first 7 by 25 lit, and the first 7 by 10 for each deficiency.
    normal, first_lit, deficient = 21.5, 26.5, 11.5

    def labs(c, k):
        halves = model(c)
        if correction[k]:
            halves = [[x + d for x, d in zip(halves[h], correction[k][h])] for h in (0, 1)]
        return {(v, h): lab(seen(v, [min(max(x, 0.0), 1.0) for x in halves[h]]))
                for v, h in VIEWS}

    reference = [labs(c, k) for k, c in enumerate(colours)]
    if a.start:
        colours = [hex_rgb(c) for c in json.load(open(a.start[0]))[a.skin]]
        drawn = parse_check(open(a.start[1]).read())[a.skin]
        for k in range(count):
            halves = model(colours[k])
            correction[k] = [[to_linear(x) - y for x, y in zip(drawn[k][h], halves[h])]
                             for h in (0, 1)]
    current = [labs(c, k) for k, c in enumerate(colours)]

    def least(i, j, v, h):
        if v == 'N':
            return first_lit if i < 7 and j < 7 and h == 0 else normal
        return deficient if i < 7 and j < 7 else a.deficient_all

    def pairs(i):
        out = {}
        for j in range(count):
            if j != i:
                for v, h in VIEWS:
                    key = (min(i, j), max(i, j), v, h)
                    if least(*key) > 0:
                        out[key] = ciede2000(current[i][(v, h)], current[j][(v, h)])
        return out

    def moved(i):
        d = ciede2000(current[i][('N', 0)], reference[i][('N', 0)])
        return d + 2.0 * max(0.0, d - 10.0) ** 2

    distances = {}
    for i in range(count):
        distances.update(pairs(i))

    def cost():
        short = sum(max(0.0, least(*k) - d) ** 2 for k, d in distances.items())
        return 10 * short + 0.04 * sum(moved(i) for i in range(count))

    now = cost()
    for step in range(a.steps):
        left = 1 - step / a.steps
        i = random.randrange(count)
        old, old_labs = colours[i], current[i]
        old_pairs = {k: d for k, d in distances.items() if i in k[:2]}
        colours[i] = [min(max(x + random.gauss(0, 0.12 * left + 0.01), 0.0), 1.0) for x in old]
        current[i] = labs(colours[i], i)
        distances.update(pairs(i))
        new = cost()
        if new <= now or random.random() < math.exp((now - new) / (0.5 * left + 1e-6)):
            now = new
        else:
            colours[i], current[i] = old, old_labs
            distances.update(old_pairs)
    found = ['#%02X%02X%02X' % tuple(round(x * 255) for x in c) for c in colours]
    print(json.dumps(found))
    for k in range(count):
        print('%2d  %s  %s  moved %.1f' % (k + 1, authored[k], found[k],
                                             ciede2000(current[k][('N', 0)],
                                                       reference[k][('N', 0)])))
    print('cost %.3f' % now)


if __name__ == '__main__':
    main()
