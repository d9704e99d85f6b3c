#!/usr/bin/env python3
"""Fits the expert wave files (res/data/xS_L.xml) to what a player who has finished the campaign can do.

Expert enemies have 1 + 3s times their HP in season s, while their broods come as often as in the
campaign, so anything that keeps bringing others lives long enough to fill the field. Rewritten in
place, each level in file order:
  - carriers, nests and eggs beyond the season's allowance become three of their brood;
  - the Ogre King (it lets out worms that never count towards the wave) becomes the Bile Lord;
  - from season BOSS_FROM on a boss becomes a pair of Ogres: at 7 to 19 times its HP a boss takes
    minutes, and the purse pays for every second of them;
  - from season 5 every wave without a producer holds one rush of Burrowers, all at once from as
    many spawn points, the last wave's a little larger: they outrun the hero and burst on contact;
  - counts come down, the enemy with most HP first, to one an entry at least (a level keeps its
    entries, kinds and order), until the level's HP outside the rushes (season factor included)
    is within the season's budget, 4% more for each later level. The budgets are small because
    the purse pays for every round the autopilot fires, hit or miss (the Rocket Gatling, fired
    first, costs 2.5 gold a round); from season 3 one an entry is all the purse pays for.
The steps are idempotent: running the script again changes nothing.
Run from the repository root: tools/balance/expert_waves.py [--res res], then check the result
with simulate-campaign --mode 2 --start-profile tests/simulate/finished-campaign.json (docs/balance.md).
"""
import argparse
import re
import xml.etree.ElementTree as ET
from pathlib import Path

BUDGET = {1: 4000, 2: 4500, 3: 0, 4: 0, 5: 0, 6: 0}  # HP outside the rushes; 0: one enemy an entry
PRODUCERS_KEPT = {1: 99, 2: 3, 3: 2, 4: 2, 5: 1, 6: 1}
FINALE_EXTRA_PRODUCERS = 2  # a season's last level keeps more of them, as its finale
BROOD = {9: 1, 10: 3, 11: 4, 20: 1, 25: 3, 30: 4, 35: 5, 40: 6}  # producer -> what it brings
OGRE_KING, BILE_LORD, OGRE = (50, 51), 45, 8
BOSS_FROM = 2
STEP_PER_LEVEL = 0.04
BURROWER = 6
# By season: Burrowers in the rush of each wave before the last (0: none), and in the last wave's.
RUSH = {1: (0, 0), 2: (0, 0), 3: (0, 0), 4: (0, 0), 5: (8, 12), 6: (12, 13)}
RUSH_KIND, RUSH_CD = BURROWER, 2


def is_boss(enemy_id):
    return 45 <= enemy_id < 80


def place_rushes(rows, wave_size, last_size):
    """A wave's first entry of the rush kind becomes its rush, or one is added at the wave's end."""
    rushes = []
    waves = sorted({r[0] for r in rows})
    for wave in waves:
        size = last_size if wave == waves[-1] else wave_size
        entries = [r for r in rows if r[0] == wave]
        # A wave with an egg, nest or carrier has its brood for a rush.
        if size == 0 or any(r[2] in BROOD for r in entries):
            continue
        rush = next((r for r in entries if r[2] == RUSH_KIND), None)
        if rush is None:
            rush = [wave, str(RUSH_CD), RUSH_KIND, size]
            rows.insert(rows.index(entries[-1]) + 1, rush)
        rush[3] = size
        rushes.append(rush)
    return rushes


def fit_level(path, season, level, hp_of):
    rows = []
    for row in re.findall(r'<Wave [^>]*/>', path.read_text()):
        fields = dict(re.findall(r'(\w+)="([^"]*)"', row))
        rows.append([int(fields['wave']), fields['cd'], int(fields['garrow']), int(fields['num'])])
    kept = 0
    allowance = PRODUCERS_KEPT[season] + (FINALE_EXTRA_PRODUCERS if level == 8 else 0)
    for row in rows:
        enemy, count = row[2], row[3]
        if enemy in BROOD:
            if kept + count <= allowance:
                kept += count
            else:
                row[2], row[3] = BROOD[enemy], 3 * count
        if enemy in OGRE_KING:
            row[2] = BILE_LORD
        if is_boss(row[2]) and season >= BOSS_FROM:
            row[2], row[3] = OGRE, 2
    rushes = place_rushes(rows, *RUSH[season])
    in_rush = lambda row: any(row is rush for rush in rushes)
    factor = 1 + 3 * season
    level_hp = lambda: sum(r[3] * hp_of[r[2]] * factor for r in rows if not in_rush(r))
    budget = BUDGET[season] * (1 + STEP_PER_LEVEL * (level - 1))
    while level_hp() > budget:
        lighter = [r for r in rows if not is_boss(r[2]) and not in_rush(r) and r[3] > 1]
        if not lighter:
            break
        max(lighter, key=lambda r: hp_of[r[2]])[3] -= 1
    body = ''.join(f'    <Wave wave="{w}" cd="{cd}" garrow="{g}" num="{n}"/>\n' for w, cd, g, n in rows)
    path.write_text('<?xml version="1.0" encoding="UTF-8"?>\n<Waves>\n' + body + '</Waves>\n')
    return level_hp(), sum(r[3] for r in rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--res', default='res')
    args = parser.parse_args()
    data = Path(args.res) / 'data'
    hp_of = {int(e.get('id')): float(e.get('hp')) for e in ET.parse(data / 'Enemys.xml').getroot()}
    for season in range(1, 7):
        for level in range(1, 9):
            hp, count = fit_level(data / f'x{season}_{level}.xml', season, level, hp_of)
            print(f'x{season}-{level}: {hp:8.0f} HP besides the rushes, {count} enemies')


if __name__ == '__main__':
    main()
